#!/usr/bin/env node
// Writes the one-degree land/sea truth of the map data's own land polygons
// (the coastline and island rings that WORLD.ALL draws, simplified as they
// are drawn), the reference the shipped SEA-MAP.DAT is checked against.
//
//   node make_land_grid.js OUT
//
// OUT: comment lines starting with ';', then 181 lines for rows y = 0..180
// (latitude y - 90), each 361 characters for columns c = 0..360 (longitude
// c degrees WEST), '~' sea and '#' land.  Lakes count as land (the map does
// not fill them); the Caspian, a ring of its own, is sea.
'use strict';

const fs = require('fs');
const { loadTopology, mapLandRings, simplify, TOLERANCE_DEG } = require('./make_world.js');

const { continents, islands, inlandSeas } = mapLandRings(loadTopology());
const rings = [...continents, ...islands, ...inlandSeas].map((r) => simplify(r.ring, TOLERANCE_DEG));

// Rings are stitched across 180 in the source; cut them there and close
// each piece along the date line (or around the pole for the one ring that
// encircles it) so that even-odd counting works on the flat strip.
function planarRings(ring) {
  const pieces = [];
  let cur = [ring[0]];
  for (let i = 1; i < ring.length; i++) {
    const p = ring[i - 1];
    const q = ring[i];
    if (Math.abs(q[0] - p[0]) > 180) {
      const edge = p[0] >= 0 ? 180 : -180;
      const qlon = q[0] + (q[0] > p[0] ? -360 : 360);
      const t = (edge - p[0]) / (qlon - p[0]);
      const lat = p[1] + t * (q[1] - p[1]);
      cur.push([edge, lat]);
      pieces.push(cur);
      cur = [[-edge, lat], q];
    } else {
      cur.push(q);
    }
  }
  if (pieces.length === 0) return [cur];
  pieces[0] = cur.concat(pieces[0]);  // the ring's start lies inside a piece
  const out = [];
  for (const piece of pieces) {
    const a = piece[0];
    const b = piece[piece.length - 1];
    if (Math.sign(a[0]) === Math.sign(b[0])) {
      out.push(piece.concat([a]));
    } else {
      const meanLat = piece.reduce((s, p) => s + p[1], 0) / piece.length;
      const pole = meanLat < 0 ? -90 : 90;
      out.push(piece.concat([[b[0], pole], [a[0], pole], a]));
    }
  }
  return out;
}

const segments = [];
for (const ring of rings) {
  for (const r of planarRings(ring)) {
    for (let i = 1; i < r.length; i++) segments.push([r[i - 1], r[i]]);
  }
}

function landAtRow(lat) {
  const xs = [];
  for (const [p, q] of segments) {
    if ((p[1] > lat) !== (q[1] > lat)) xs.push(p[0] + (lat - p[1]) / (q[1] - p[1]) * (q[0] - p[0]));
  }
  xs.sort((a, b) => a - b);
  return (lon) => {
    let n = 0;
    for (const x of xs) if (x < lon) n++;
    return n % 2 === 1;
  };
}

const lines = [
  '; One-degree land (#) / sea (~) of the land polygons of WORLD.ALL, rows y = 0..180',
  '; (latitude y - 90), columns c = 0..360 (longitude c degrees west).',
  '; Made by tools/map/make_land_grid.js.',
];
for (let y = 0; y <= 180; y++) {
  // The poles themselves: a nudge keeps the ray off the closing edges.
  const lat = Math.max(-89.999, Math.min(89.999, y - 90));
  const isLand = landAtRow(lat);
  let row = '';
  for (let c = 0; c <= 360; c++) {
    let lon = -c;
    if (lon <= -180) lon += 360;
    if (lon === 180) lon = 179.999;
    row += isLand(lon + 1e-9) ? '#' : '~';
  }
  lines.push(row);
}
fs.writeFileSync(process.argv[2], lines.join('\n') + '\n');
