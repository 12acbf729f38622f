#pragma once
// The leaderboard's list view: draws the rows of a leaderboard document under the scroll view's
// content (position, name, county and score texts, the county's flag and the poster's system icon),
// marks the player's own row in dark red and scrolls it into view.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "game/online/LeaderboardDocument.h"

namespace ft {
class GameObject;
class ScrollRect;
class Texture;
}  // namespace ft

namespace game {

class Load_Data : public ft::Component {
 public:
  // Children by position: 0 position, 1 name, 2 county, 3 score (texts), 4 flag, 5 system icon (raw
  // images). The row's own image is its background.
  ft::Template RowObjTemplate;
  ft::Ref<ft::GameObject> Row_Panel;  // the scroll view's content
  ft::Ref<ft::ScrollRect> m_ScrollView;
  std::string PlayerName, PlayerCounty, PlayerScore;
  std::vector<online::LeaderboardRow> LbData;
  std::vector<std::shared_ptr<ft::Texture>> arrCountyColours;  // by county index
  std::vector<std::shared_ptr<ft::Texture>> arrOS;             // by the row's "os" number

  static constexpr float kMarkRed = 163.0f / 255.0f;

  // Keeps the player's values, reads the document and draws its rows after any drawn before. False
  // (nothing drawn) when the document cannot be read.
  bool LoadData(std::string_view strJSONRunning, std::string strPlayer, std::string strCounty,
                std::string strScore);
  void DrawUI();
  // The row marked as the player's (1-based), 0 when none was.
  int markedRow() const { return markedRow_; }

 private:
  void LoadFlagFromURL(std::string_view url, ft::GameObject* row);
  void LoadOSIcon(std::string_view os, ft::GameObject* row);
  ft::Routine SetScrollPosition(float y);

  int markedRow_ = 0;
};

}  // namespace game
