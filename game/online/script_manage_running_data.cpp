#include "game/online/script_manage_running_data.h"

#include <charconv>
#include <optional>

#include "engine/net/Web.h"
#include "engine/ui/Text.h"
#include "game/core/ServerConfig.h"
#include "game/online/LeaderboardBoards.h"
#include "game/online/LeaderboardReply.h"
#include "game/online/PendingScorePost.h"

namespace game {

void script_manage_running_data::Start() {
  if (scoreUI) scoreUI->text = std::string(kLoading);
  // A launch is a chance to send a score kept for want of a connection.
  StartCoroutine(online::SendKeptPost());
  StartCoroutine(ScoreUpdater());
}

std::optional<std::string> script_manage_running_data::TextFor(const std::string& body) {
  long long n[3] = {};
  size_t from = 0;
  for (int i = 0; i < 3; ++i) {
    const size_t star = body.find('*', from);
    if ((i < 2) == (star == std::string::npos)) return std::nullopt;
    const std::string_view piece(body.data() + from, (i < 2 ? star : body.size()) - from);
    const auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), n[i]);
    if (ec != std::errc() || end != piece.data() + piece.size() || piece.empty()) return std::nullopt;
    from = star + 1;
  }
  return "Live Stats Today (All Players)\nGames Played: " + online::GroupThousands(n[0]) +
         "  Shots Taken: " + online::GroupThousands(n[1]) +
         "  \nPoints Scored: " + online::GroupThousands(n[2]);
}

ft::Routine script_manage_running_data::ScoreUpdater() {
  for (;;) {
    co_await ft::WaitForSecondsRealtime(1.0);
    ft::WebRequestPtr request = ft::Web::Get(ServerUrl(online::kRunningTotalsPath));
    co_await ft::WaitForRequest(request);
    const std::optional<std::string> text =
        request->outcome() ? TextFor(request->text()) : std::optional<std::string>();
    // An unreadable reply is no better than none: the label says so rather than "Loading" for ever.
    if (scoreUI) scoreUI->text = text ? *text : std::string(kNotAvailable);
    if (!text) continue;
    co_await ft::WaitForSecondsRealtime(2.0);
  }
}

}  // namespace game
