#pragma once
// The batch tool's exit statuses, shared by every mode and output.
namespace quorix {

// Exit statuses of the command-line options.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailure = 1;  // a file or the engine
inline constexpr int kExitUsage = 2;
inline constexpr int kExitAmbiguous = 3;  // several places match; the list is on standard output
inline constexpr int kExitNotFound = 4;   // no place matches
// Done, but with the typed sunspot number: the one --ssn now or --ssn
// predicted asked for could not be had (the reason on standard error).
inline constexpr int kExitTypedSunspots = 5;

}  // namespace quorix
