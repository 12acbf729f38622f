#include "game/online/script_manage_running_data.h"

#include <optional>

#include "engine/net/Web.h"
#include "engine/ui/Text.h"
#include "game/core/ServerConfig.h"
#include "game/online/LeaderboardBoards.h"
#include "game/online/LiveStatsReply.h"
#include "game/online/PendingScorePost.h"

namespace game {

void script_manage_running_data::Start() {
  if (scoreUI) scoreUI->text = std::string(kLoading);
  // A launch is a chance to send a score kept for want of a connection.
  StartCoroutine(online::SendKeptPost());
  StartCoroutine(ScoreUpdater());
}

ft::Routine script_manage_running_data::ScoreUpdater() {
  for (;;) {
    co_await ft::WaitForSecondsRealtime(1.0);
    ft::WebRequestPtr request = ft::Web::Get(ServerUrl(online::kRunningTotalsPath));
    co_await ft::WaitForRequest(request);
    const std::optional<std::string> text =
        request->outcome() ? online::LiveStatsText(request->text()) : std::optional<std::string>();
    // An unreadable reply is no better than none: the label says so rather than "Loading" for ever.
    if (scoreUI) scoreUI->text = text ? *text : std::string(kNotAvailable);
    if (!text) continue;
    co_await ft::WaitForSecondsRealtime(2.0);
  }
}

}  // namespace game
