#pragma once
// The derived figures of the statistics scene: the score rate (percent, one decimal, halves to even)
// and the total play time as hours:minutes:seconds.
#include <string>

namespace game {

// 0 when there were no shots; otherwise points / shots x 100 in 32-bit float, rounded to one decimal
// with exact halves going to the even tenth (12.25 -> 12.2, 12.35 -> 12.4).
float ScoreRate(int points, int shots);
// A rate (or any percent) rounded as ScoreRate rounds.
float RoundRateToTenth(float rate);
// The shortest plain decimal form of the float: 66.7, 50, 0.
std::string PlainDecimal(float value);
// Whole hours, then whole minutes and whole seconds of the rest (a negative or non-finite time is 0).
struct HoursMinutesSeconds {
  int hours = 0, minutes = 0, seconds = 0;
};
HoursMinutesSeconds SplitPlayTime(float seconds);
// The two-digit text of 0..99 ("00" pattern).
std::string TwoDigits(int n);
// "H:MM:SS" of whole seconds, hours unpadded: 5400 -> "1:30:00", 3599.9 -> "0:59:59".
std::string PlayTime(float seconds);

}  // namespace game
