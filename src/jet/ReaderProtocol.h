#pragma once

// What the Jet reader program and the program that runs it agree on.
namespace ravnobor::jet::protocol {

// Exit codes. On Refused the standard output holds the reason, one Russian sentence in UTF-8.
inline constexpr int Done = 0;
inline constexpr int Refused = 3;
inline constexpr int Usage = 4;

// On Done, one line per column that the case has no place for: the word, the table and the
// column, separated by tabs.
inline constexpr char DroppedColumn[] = "dropped";

// More output than this is not read.
inline constexpr int OutputLimit = 1 << 20;

} // namespace ravnobor::jet::protocol
