#pragma once
// The prediction as tables for scripts and spreadsheets: CSV (one row per
// hour and band of the table) and one JSON document (the path, then every
// hour with its path and band values).  Numbers are the engine's single
// precision values in their shortest exact decimal form; LF line ends.
#include <string>
#include <vector>

#include "prediction/band_quality.hpp"
#include "prediction/report_hours.hpp"
#include "reports/summary.hpp"

namespace quorix {

// The hours to tabulate: the report's 25, or the summary's own prediction
// alone (its UTC hour the engine's GMT).
std::vector<ReportHour> summaryAsHours(const PathSummary& summary);

// Header "utc,local,fmuf,fluf,fecof,hops,elevation,freq,ltx,lrx,lref,labs,
// prcv,feasible,best,home_grid,dx_grid", then the rows.  Ltx, Lrx and Lref
// are the engine's values (the printed tables show them negated); feasible
// and best are 1 or 0 by the signal table's rules.  An hour the engine
// refused has no rows.  With a signal rule every row ends in
// s_meter,s_units,snr,open besides (open 1 or 0, for the rule's mode).
std::string csvTable(const PathSummary& summary, const std::vector<ReportHour>& hours,
                     const SignalRule* signals = nullptr);

// {"path": {...}, "hours": [...]} and a line end.  Longitudes east-positive.
// With a signal rule every band ends in s_meter, s_units, snr and open.
std::string jsonDocument(const PathSummary& summary, const std::vector<ReportHour>& hours,
                         const SignalRule* signals = nullptr);

// A text as a JSON string, quotes included: control characters escaped,
// bytes beyond ASCII taken as Latin-1.
std::string jsonString(const std::string& text);

}  // namespace quorix
