#pragma once
// The names of the program's files in its data folder (or the current
// folder), each written once.
namespace quorix {

inline constexpr const char* kDefaultsFileName = "QUORIX.DEF";   // settings and band table
inline constexpr const char* kAtlasFileName = "QUORIX.ATL";      // DX atlas
inline constexpr const char* kRangeFileName = "PREFIX.ATL";      // call-sign blocks
inline constexpr const char* kWorldFileName = "WORLD.ALL";       // map outlines
inline constexpr const char* kSeaMapFileName = "SEA-MAP.DAT";    // sea/land grid
inline constexpr const char* kWestHalfFileName = "QUORIX1.SCR";  // cached map halves
inline constexpr const char* kEastHalfFileName = "QUORIX2.SCR";
inline constexpr const char* kDefaultPrinterFile = "QUORIX.PRN";  // printed output

}  // namespace quorix
