/*
 * Turns a leaderboard document into rows on screen. LoadData stores the player's values and the
 * parsed rows, and DrawUI then works from those fields, so they must be set before it runs. Every
 * data row gets its own instance of the template, filled by child position, and a child or
 * component that is absent is skipped. The first row that matches the player is coloured, and its
 * number decides where the list scrolls one frame later.
 */
#include "game/online/Load_Data.h"

#include <cctype>
#include <charconv>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/online/LeaderboardReply.h"

namespace game {

namespace {

ft::GameObject* Child(ft::GameObject* row, size_t i) {
  return i < row->transform().childCount() ? row->transform().GetChild(i)->gameObject() : nullptr;
}

void SetText(ft::GameObject* row, size_t i, const std::string& text) {
  if (ft::GameObject* c = Child(row, i))
    if (auto* t = c->GetComponent<ft::Text>()) t->text = text;
}

// A null texture switches the image off, so a row without a flag or icon does not keep showing
// what the template had there.
void ShowPicture(ft::GameObject* row, size_t i, std::shared_ptr<ft::Texture> texture) {
  ft::GameObject* c = Child(row, i);
  if (!c) return;
  if (auto* picture = c->GetComponent<ft::RawImage>()) {
    picture->texture = texture;
    picture->enabled = texture != nullptr;
  }
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

bool Load_Data::LoadData(std::string_view strJSONRunning, std::string strPlayer, std::string strCounty,
                         std::string strScore) {
  PlayerName = std::move(strPlayer);
  PlayerCounty = std::move(strCounty);
  PlayerScore = std::move(strScore);
  std::optional<std::vector<online::LeaderboardRow>> rows = online::ReadLeaderboardDocument(strJSONRunning);
  // A failed read empties the list, so rows of an earlier document cannot be drawn again under the
  // new player's values.
  LbData = rows ? std::move(*rows) : std::vector<online::LeaderboardRow>{};
  DrawUI();
  return rows.has_value();
}

void Load_Data::DrawUI() {
  markedRow_ = 0;
  const size_t count = LbData.size();
  if (count == 0 || !RowObjTemplate || !Row_Panel) return;
  for (size_t i = 0; i < count; ++i) {
    const online::LeaderboardRow& r = LbData[i];
    ft::GameObject* row = scene().Instantiate(RowObjTemplate, ft::Vector3(0.0f), ft::Quaternion(1, 0, 0, 0),
                                              &Row_Panel->transform());
    LoadFlagFromURL(r.flagURL, row);
    LoadOSIcon(r.os, row);
    SetText(row, 0, r.position);
    SetText(row, 1, r.name);
    SetText(row, 2, r.county);
    SetText(row, 3, r.score);
    // Name, county and score must all agree, and the first match wins when a score is listed
    // twice. Just the row's score is trimmed, so PlayerScore has to arrive without surrounding
    // blanks.
    if (markedRow_ == 0 && r.name == PlayerName && r.county == PlayerCounty && Trim(r.score) == PlayerScore) {
      if (auto* background = row->GetComponent<ft::Image>()) background->color = {kMarkRed, 0.0f, 0.0f, 1.0f};
      markedRow_ = static_cast<int>(i) + 1;
    }
    row->SetActive(true);
  }
  if (markedRow_ > 0) {
    const float a = static_cast<float>(markedRow_);
    const float l = static_cast<float>(count);
    // The first row gives 1.0 and the last 1/l², just above 0. With 10 rows, row 5 gives 1 - (0.4
    // + 4) / 10 = 0.56 and row 10 gives 0.01.
    StartCoroutine(SetScrollPosition(1.0f - ((a - 1.0f) / l - 1.0f + a) / l));
  }
}

void Load_Data::LoadFlagFromURL(std::string_view url, ft::GameObject* row) {
  const size_t index = static_cast<size_t>(online::FlagIndexFromUrl(url));
  // A negative index becomes a huge size_t in the cast above, so this one bound check covers both
  // ends.
  ShowPicture(row, 4, index < arrCountyColours.size() ? arrCountyColours[index] : nullptr);
}

void Load_Data::LoadOSIcon(std::string_view os, ft::GameObject* row) {
  int n = 0;
  // An empty value keeps 0 and shows the first icon. Text that is not wholly a number, such as
  // "2x", or one too big for int becomes -1 and shows none.
  if (!os.empty()) {
    const auto [end, ec] = std::from_chars(os.data(), os.data() + os.size(), n);
    if (ec != std::errc() || end != os.data() + os.size()) n = -1;
  }
  ShowPicture(row, 5,
              n >= 0 && static_cast<size_t>(n) < arrOS.size() ? arrOS[static_cast<size_t>(n)] : nullptr);
}

ft::Routine Load_Data::SetScrollPosition(float y) {
  // The rows are laid out in the next frame; the position is set once they are.
  co_await ft::NextFrame();
  if (m_ScrollView) m_ScrollView->SetNormalizedPosition({0.0f, y});
}

}  // namespace game
