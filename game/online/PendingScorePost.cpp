#include "game/online/PendingScorePost.h"

#include <memory>
#include <string>

#include "engine/device/Debug.h"
#include "engine/net/Web.h"
#include "game/core/GameSignals.h"
#include "game/core/ServerConfig.h"
#include "game/online/ScorePost.h"

namespace game::online {

namespace {

// The resend under way, so that two scenes starting at once do not both send it.
std::weak_ptr<ft::WebRequest>& InFlight() {
  static std::weak_ptr<ft::WebRequest> request;
  return request;
}

}  // namespace

void KeepPostForLater(std::string_view pathAndQuery) {
  signals::kPendingScorePost.Set(pathAndQuery);
}

ft::Routine SendKeptPost() {
  const std::string path = signals::kPendingScorePost.Get();
  if (path.empty()) co_return;
  if (auto running = InFlight().lock(); running && !running->isDone()) co_return;
  ft::WebRequestPtr request = ft::Web::Post(ServerUrl(path), "");
  InFlight() = request;
  co_await ft::WaitForRequest(request);
  const PostOutcome outcome = OutcomeOf(*request);
  if (outcome == PostOutcome::NoConnection) {
    ft::Debug::Log("leaderboard", "kept score still not sent: " + request->outcome().error().message);
    co_return;
  }
  // Only the post that was sent is cleared; a newer one kept meanwhile waits its turn.
  if (signals::kPendingScorePost.Is(path)) signals::kPendingScorePost.Set("");
  ft::Debug::Log("leaderboard", outcome == PostOutcome::Stored
                                    ? "kept score sent"
                                    : "kept score refused: " + RefusalText(*request));
}

}  // namespace game::online
