/*
 * Builds the address that posts a finished game's score and interprets the reply. PostPath writes
 * the fields into the query and adds the digest that ScoreDigest computes from the same post. Once
 * the request is done, OutcomeOf sorts it into stored, refused or worth sending again, and
 * RefusalText words a refusal for the player.
 */
#include "game/online/ScorePost.h"

#include <array>

#include "engine/net/Md5.h"
#include "engine/net/UrlEscape.h"
#include "engine/ui/Utf8.h"
#include "game/online/LeaderboardBoards.h"

namespace game::online {

namespace {

// The server's reasons (its X-Error header) in the player's words.
struct Reason {
  std::string_view server, player;
};
constexpr std::array<Reason, 7> kReasons = {{
    {"bad digest", "the game's leaderboard key does not match the server's."},
    {"bad name", "the server does not accept this name. Change it in PROFILE."},
    {"unknown county", "choose your county in PROFILE."},
    {"unknown game mode", "this game mode has no leaderboard."},
    {"bad number", "the score could not be read."},
    {"score is not 3 x goals + points", "the score does not add up."},
    {"missing field", "part of the score was missing."},
}};

}  // namespace

std::string FoldToAscii(std::string_view utf8) {
  std::string out;
  // Works on decoded characters, not bytes: "Seán" becomes "Se?n" with one "?", although its "á"
  // takes two bytes.
  for (char32_t c : ft::utf8::Decode(utf8)) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

std::string ScoreDigest(const ScorePost& post, std::string_view secret) {
  // The fields are joined unescaped and without separators, so their order is part of the digest:
  // Ann, 12, Cork and mode "x" give "Ann12Corkx" followed by the secret.
  return ft::Md5Hex(
      FoldToAscii(post.name + std::to_string(post.score) + post.county + post.modeId + std::string(secret)));
}

std::string PostPath(const ScorePost& p, std::string_view secret) {
  std::string out(kPostPath);
  out += "?name=" + ft::UrlEscape(p.name);
  out += "&score=" + std::to_string(p.score);
  out += "&county=" + ft::UrlEscape(p.county);
  out += "&gamemode=" + ft::UrlEscape(p.modeId);
  out += "&hash=" + ScoreDigest(p, secret);
  out += "&goals=" + std::to_string(p.goals);
  out += "&points=" + std::to_string(p.points);
  out += "&version=0";
  return out;
}

PostOutcome OutcomeOf(const ft::WebRequest& request) {
  if (request.outcome()) return PostOutcome::Stored;
  // Status 429 is not listed here, so it counts as refused and RefusalText has its own sentence
  // for it.
  if (request.status() == 0 || request.status() == 503) return PostOutcome::NoConnection;
  return PostOutcome::Refused;
}

std::string RefusalText(const ft::WebRequest& request) {
  const std::string reason = request.header("X-Error");
  std::string why;
  for (const Reason& r : kReasons)
    if (reason == r.server) why = r.player;
  // A reason from the table takes precedence over the status. With neither a known reason nor 429,
  // the raw header is shown, or the bare status: "the server answered 500."
  if (why.empty() && request.status() == 429)
    why = "too many scores were posted from here. Try again in a minute.";
  if (why.empty())
    why = reason.empty() ? "the server answered " + std::to_string(request.status()) + "." : reason + ".";
  return "Your score was not accepted: " + why;
}

}  // namespace game::online
