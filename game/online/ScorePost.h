#pragma once
// One finished game's score as the server takes it: the post's address with its digest, how the
// reply reads to the player, and the post kept for later when there was no connection.
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/WebRequest.h"

namespace game::online {

struct ScorePost {
  std::string name;    // apostrophes already replaced by spaces
  int score = 0;       // 3 x goals + points
  std::string county;  // display name
  std::string modeId;  // with the football suffix when played in football
  int goals = 0, points = 0;
};

// The digest's input with every character (code point) outside 7-bit ASCII as one "?", as the
// server counts it; a byte that is not part of well-formed UTF-8 counts as one "?" too.
std::string FoldToAscii(std::string_view utf8);
// Lower-case hex MD5 of name, score, county, mode id and secret run together, each folded.
std::string ScoreDigest(const ScorePost& post, std::string_view secret);
// "/master/add_score_master.php?name=...&score=...&county=...&gamemode=...&hash=...&goals=...
// &points=...&version=0".
std::string PostPath(const ScorePost& post, std::string_view secret);

// The setting holding the shared secret of the digest.
inline constexpr std::string_view kSecretSetting = "secret";

enum class PostOutcome { Stored, Refused, NoConnection };
// Stored: a 2xx reply. NoConnection: nothing answered, or the server asked for the post again later
// (503, busy). Refused: any other reply, which sending again would not change.
PostOutcome OutcomeOf(const ft::WebRequest& request);
// The line the player reads for a refused post: why, in words ("Your score was not accepted: ...").
std::string RefusalText(const ft::WebRequest& request);

}  // namespace game::online
