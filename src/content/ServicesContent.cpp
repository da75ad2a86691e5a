/*
 * Builds the services' own canvas, fills the gaps among the service clients with local backends,
 * and spreads the identifiers from the settings file over the components that need them.
 * AddServices reads the settings first, since each later step uses them or relies on a step that
 * does. The screens are made from a few helpers that all rest on Box; each screen's widgets are
 * stored in a component on the canvas, which shows and fills them later. Button handlers hold an
 * eg::Ref to that component and test it before the call, so a press after the component is gone
 * does nothing.
 */
#include "content/ServicesContent.h"

#include <string>

#include "content/ContentKit.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SettingsTable.h"
#include "engine/Text.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "services/HouseAdCard.h"
#include "services/HouseAds.h"
#include "services/LeaderboardScreen.h"
#include "services/LocalAnalytics.h"
#include "services/LocalGameServices.h"
#include "services/ServiceSettings.h"
#include "services/SignInPanel.h"
#include "services/TarnSDK.h"
#include "services/TarnSDKV1.h"

namespace content {

namespace {

using eg::Vector2;

constexpr eg::Color kWhite{1, 1, 1, 1};
constexpr eg::Color kGold{1, 0.8f, 0.25f, 1};
constexpr eg::Color kBackdrop{0, 0, 0, 0.78f};
constexpr eg::Color kWell{0.06f, 0.06f, 0.1f, 1};
// Above the game's own canvas: the services' screens lie over everything.
constexpr int kCanvasOrder = 100;

// A rectangle under `parent` of `size` at `pos` from the parent's centre (or `anchor`).
eg::GameObject& Box(eg::GameObject& parent, std::string name, Vector2 pos, Vector2 size,
                    Vector2 anchor = {0.5f, 0.5f}) {
  // Both anchors are the same point, so the size delta is the rectangle's full size and does not
  // change with the parent's.
  eg::GameObject& go = Child(parent, std::move(name));
  auto& r = go.AddComponent<eg::RectTransform>();
  r.SetAnchors(anchor, anchor);
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(pos);
  return go;
}

// Pictures never take presses. An icon on a button would otherwise catch the press meant for the
// button beneath it.
eg::Image& Picture(eg::GameObject& parent, std::string name, std::string sprite, Vector2 pos,
                   Vector2 size, eg::Color color = kWhite) {
  auto& image = Box(parent, std::move(name), pos, size).AddComponent<eg::Image>(sprite, color);
  image.raycastTarget = false;
  return image;
}

// `pos` is the centre of the text's box, and the alignment works inside that box: a left-aligned
// label 300 wide at x = -30 starts its text at -180.
eg::Text& Label(eg::GameObject& parent, std::string name, std::string text, Vector2 pos,
                Vector2 size, float fontSize, eg::Color color = kWhite,
                eg::TextAnchor alignment = eg::TextAnchor::MiddleCenter) {
  auto& label = Box(parent, std::move(name), pos, size).AddComponent<eg::Text>(text, fontSize);
  label.color = color;
  label.alignment = alignment;
  return label;
}

// Derives a button's look from its size. A width over 1.5 times the height takes the wide sprite:
// 200 x 64 does (200 > 96), 64 x 64 does not. The icon is 0.6 of the height and the caption's font
// 0.45 of it, so a 60-high key gets size 27. An empty icon or caption adds no child.
eg::Button& Press(eg::GameObject& parent, std::string name, Vector2 pos, Vector2 size,
                  const std::string& icon, const std::string& caption,
                  std::function<void()> onClick) {
  eg::GameObject& go = Box(parent, std::move(name), pos, size);
  auto& image =
      go.AddComponent<eg::Image>(size.x > size.y * 1.5f ? "ui_button" : "ui_button_square");
  auto& button = go.AddComponent<eg::Button>();
  button.targetGraphic = image;
  button.AddListener(std::move(onClick));
  if (!icon.empty()) Picture(go, "Icon", "icon_" + icon, {0, 0}, {size.y * 0.6f, size.y * 0.6f});
  if (!caption.empty()) Label(go, "Caption", caption, {0, 0}, size, size.y * 0.45f);
  return button;
}

// A full-screen layer that takes every press meant for what lies below, with a panel on it.
eg::GameObject& Overlay(eg::GameObject& canvas, std::string name, Vector2 panelSize,
                        eg::GameObject** panel) {
  // Callers get two objects: the returned layer, which is what they show and hide, and through
  // `panel`, which must not be null, the parent for their widgets.
  eg::GameObject& layer = Child(canvas, std::move(name));
  auto& r = layer.AddComponent<eg::RectTransform>();
  // Anchored to opposite corners with no size delta, the layer keeps the size of the canvas.
  r.SetAnchors({0, 0}, {1, 1});
  r.SetSizeDelta({0, 0});
  layer.AddComponent<eg::Image>("", kBackdrop);  // a raycast target: it swallows presses
  *panel = &Box(layer, "Panel", {0, 0}, panelSize);
  (*panel)->AddComponent<eg::Image>("ui_panel").raycastTarget = false;
  layer.SetActive(false);
  return layer;
}

// Makes a fixed set of rows once, to be filled in and shown as entries arrive, instead of creating
// rows on each opening.
void BuildLeaderboard(eg::GameObject& canvas, LeaderboardScreen& board) {
  eg::GameObject* panel = nullptr;
  board.screen = Overlay(canvas, "LeaderboardUI", {640, 620}, &panel);
  Label(*panel, "LeaderboardTitle", "LEADERBOARD", {0, 255}, {480, 56}, 40, kGold);
  for (int i = 0; i < LocalGameServices::kShownEntries; ++i) {
    // Rows are 48 high and 56 apart, going down from 180: row 0 at 180, row 1 at 124.
    eg::GameObject& row =
        Box(*panel, "LeaderboardRow" + std::to_string(i), {0, 180.0f - i * 56.0f}, {560, 48});
    LeaderboardScreen::Line line;
    line.root = row;
    auto& back = row.AddComponent<eg::Image>("", board.rowColor);
    back.raycastTarget = false;
    line.back = back;
    line.rank = Label(row, "Rank", "", {-230, 0}, {80, 48}, 28, kWhite, eg::TextAnchor::MiddleLeft);
    line.name = Label(row, "Name", "", {-30, 0}, {300, 48}, 28, kWhite, eg::TextAnchor::MiddleLeft);
    line.score =
        Label(row, "Score", "", {180, 0}, {180, 48}, 28, kWhite, eg::TextAnchor::MiddleRight);
    // Lines are added in the order of the rows on screen, so index 0 is the top one.
    board.lines.push_back(line);
    row.SetActive(false);
  }
  board.emptyText = Label(*panel, "LeaderboardEmpty", "NO SCORES YET", {0, 0}, {480, 48}, 32);
  Press(*panel, "btnCloseLeaderboard", {0, -262}, {200, 64}, "close", "",
        [ref = eg::Ref<LeaderboardScreen>(board)] {
          if (ref) ref->Close();
        });
}

// Lays out an on-screen keyboard that edits the name through the SignInPanel: letters, digits,
// dash and space go to Type, and the remaining buttons to Erase, Cancel and Submit.
void BuildSignIn(eg::GameObject& canvas, SignInPanel& signIn) {
  eg::GameObject* panel = nullptr;
  signIn.panel = Overlay(canvas, "SignInUI", {920, 600}, &panel);
  eg::Ref<SignInPanel> ref(signIn);
  Label(*panel, "SignInTitle", "SIGN IN", {0, 250}, {480, 56}, 40, kGold);
  signIn.hintText = Label(*panel, "SignInHint", "", {0, 196}, {820, 40}, 24);
  Picture(*panel, "NameWell", "", {0, 132}, {520, 64}, kWell);
  // Shows the bare cursor until something is typed. It is created after the well so that the text
  // lies over it.
  signIn.nameText = Label(*panel, "SignInName", SignInPanel::kCursor, {0, 132}, {500, 64}, 40);
  const char* rows[] = {"ABCDEFGHIJKLM", "NOPQRSTUVWXYZ", "0123456789-"};
  for (int r = 0; r < 3; ++r) {
    const std::string keys = rows[r];
    for (size_t k = 0; k < keys.size(); ++k) {
      const char c = keys[k];
      // Centres a row whatever its length: 13 keys run from -384 to 384, the 11 of the last row
      // from -320 to 320. Keys are 56 wide at a pitch of 64, which leaves gaps of 8.
      const float x = (static_cast<float>(k) - (keys.size() - 1) / 2.0f) * 64;
      // The dash gets a spelled-out object name but still shows and types '-'. The character is
      // captured by value because the loop variable is gone by the time the key is pressed.
      Press(*panel, std::string("btnKey_") + (c == '-' ? std::string("Dash") : std::string(1, c)),
            {x, 40.0f - r * 64.0f}, {56, 56}, "", std::string(1, c), [ref, c] {
              if (ref) ref->Type(c);
            });
    }
  }
  Press(*panel, "btnKeySpace", {-300, -180}, {180, 60}, "", "SPACE", [ref] {
    if (ref) ref->Type(' ');
  });
  Press(*panel, "btnKeyDelete", {-100, -180}, {180, 60}, "", "DELETE", [ref] {
    if (ref) ref->Erase();
  });
  Press(*panel, "btnSignInCancel", {100, -180}, {180, 60}, "close", "", [ref] {
    if (ref) ref->Cancel();
  });
  Press(*panel, "btnSignInOk", {300, -180}, {180, 60}, "play", "", [ref] {
    if (ref) ref->Submit();
  });
}

// Replaces the card's list of tips. Each entry is a heading, a text with its line breaks written
// in, and the name of a sprite; a misspelt sprite name would not be noticed by the compiler.
void AddTips(HouseAdCard& card) {
  card.tips = {
      {"GUARD THE EAGLE", "One shell on the eagle\nends the game: keep its\nwall of bricks whole.",
       "base_eagle"},
      {"BOMB", "Pick up the bomb and every\nenemy tank on the field explodes.",
       "item_picture_bomb"},
      {"FREEZE", "The freeze stops every enemy\ntank in its tracks for a while.",
       "item_picture_freeze"},
      {"SHIELD", "A shield keeps enemy shells\noff your tank for a few seconds.",
       "item_picture_shield"},
      {"SHOVEL", "The shovel rings the eagle\nwith steel for a while.", "item_picture_shovel"},
      {"UPGRADE", "Every upgrade makes your\ngun stronger; at the top\nit cuts through steel.",
       "item_picture_upgrade"},
      {"LIFE", "The life crate gives you\none more tank.", "item_picture_life"},
  };
}

// Builds two separate displays for one component: the full-screen card with its video bar, and the
// banner at the bottom. Their texts and pictures are created empty, because the tip to show is
// picked later.
void BuildHouseAd(eg::GameObject& canvas, HouseAdCard& card) {
  AddTips(card);
  eg::GameObject* panel = nullptr;
  card.card = Overlay(canvas, "HouseAdUI", {760, 500}, &panel);
  Label(*panel, "HouseAdBadge", "EAGLE GUARD TIPS", {-190, 212}, {300, 32}, 20, kGold,
        eg::TextAnchor::MiddleLeft);
  card.title = Label(*panel, "HouseAdTitle", "", {0, 140}, {640, 64}, 44, kGold);
  card.picture = Picture(*panel, "HouseAdPicture", "", {-220, -20}, {192, 192});
  card.text = Label(*panel, "HouseAdText", "", {110, -20}, {440, 160}, 24, kWhite,
                    eg::TextAnchor::MiddleLeft);
  eg::GameObject& bar = Box(*panel, "HouseAdVideoBar", {0, -190}, {560, 20});
  bar.AddComponent<eg::Image>("", kWell).raycastTarget = false;
  auto& fill = Picture(bar, "Fill", "", {0, 0}, {560, 20}, kGold);
  // The fill has the bar's full size, and a Filled image draws only a part of itself, so progress
  // needs no resizing.
  fill.type = eg::Image::Type::Filled;
  card.videoFill = fill;
  card.videoBar = bar;
  Press(*panel, "btnCloseAd", {330, 200}, {64, 64}, "close", "",
        [ref = eg::Ref<HouseAdCard>(card)] {
          if (ref) ref->Close();
        });

  // Hangs on the canvas and not on the card's layer, so it can show while the card is hidden.
  // Anchored to the middle of the bottom edge, it covers heights 4 to 76 (centre 40, height 72).
  eg::GameObject& banner = Box(canvas, "HouseBanner", {0, 40}, {720, 72}, {0.5f, 0});
  banner.AddComponent<eg::Image>("ui_panel");  // a press on the banner stays on it
  card.bannerPicture = Picture(banner, "Picture", "", {-320, 0}, {56, 56});
  card.bannerText =
      Label(banner, "Text", "", {30, 0}, {620, 64}, 20, kWhite, eg::TextAnchor::MiddleLeft);
  card.banner = banner;
  banner.SetActive(false);
}

// The data folder of the local backends: beside the settings table; none keeps them in memory.
std::filesystem::path DataFolder(const eg::Scene& scene) {
  return scene.hasSettings() ? scene.settings().path().parent_path() : std::filesystem::path();
}

// The services' canvas with its screens, and the local backends wired to them.
void AddLocalBackends(eg::Scene& scene, const ServiceSettings& ids) {
  // The screens are built even when the scene already has its own clients; in that case they stay
  // hidden and are not connected here.
  eg::GameObject& canvas = scene.CreateObject("ServicesCanvas");
  canvas.AddComponent<eg::RectTransform>();
  canvas.AddComponent<eg::Canvas>().sortingOrder = kCanvasOrder;
  // The components sit on the canvas, which stays active, and not on the layers they control, so
  // hiding a layer does not switch off the component behind it.
  auto& board = canvas.AddComponent<LeaderboardScreen>();
  auto& signIn = canvas.AddComponent<SignInPanel>();
  auto& card = canvas.AddComponent<HouseAdCard>();
  // The widgets must be in place before the clients below are given the screens; a client that
  // used one earlier would meet empty references.
  BuildLeaderboard(canvas, board);
  BuildSignIn(canvas, signIn);
  BuildHouseAd(canvas, card);

  // Each kind of client is checked on its own: a scene that brings only its own advertising still
  // gets the local analytics and game services.
  if (!scene.GetSystem<eg::AnalyticsClient>())
    scene.AddSystem<LocalAnalytics>(
        scene, LocalAnalytics::Options{DataFolder(scene), ids.analyticsUnavailable, {}});
  if (!scene.GetSystem<eg::GameServicesClient>())
    scene.AddSystem<LocalGameServices>(scene, DataFolder(scene)).SetScreens(signIn, board);
  if (!scene.GetSystem<eg::AdvertisingSdk>()) scene.AddSystem<HouseAds>(scene).SetCard(card);
}

}  // namespace

ServiceSettings AddServices(eg::Scene& scene, TarnSDK& facade,
                            const std::filesystem::path& assetDir) {
  const ServiceSettings ids = ServiceSettings::Load(assetDir / "services.json");
  // Comes before the managers are created, so they start in a scene that already has a client of
  // each kind.
  AddLocalBackends(scene, ids);

  // A static member, shared by the whole process and not tied to this scene: a later call replaces
  // the value.
  TarnSDK::GamePlatform::highScoreLeaderboardId = ids.leaderboardId;
  // The identifiers are captured by value because the template is built after this function has
  // returned.
  scene.templates.Register("TarnSDKV1", [ids](eg::GameObject& root) {
    auto& sdk = root.AddComponent<TarnSDKV1>();
    sdk.packageId = ids.packageId;
    sdk.socialPage = ids.socialPage;
  });
  // Must match the name registered above, since the facade finds its implementation only by this
  // string.
  facade.sdkTemplate = {"TarnSDKV1"};

  // The identifiers of both mobile platforms are copied over; which set applies is not decided
  // here.
  auto& ads = scene.CreateObject("AdsManager").AddComponent<AdsManager>();
  ads.AndroidAppId = ids.androidAppId;
  ads.AndroidBannerAdsId = ids.androidBannerAdsId;
  ads.AndroidFullscreenAdsId = ids.androidFullscreenAdsId;
  ads.AndroidVideoAdsId = ids.androidVideoAdsId;
  ads.IOSAppId = ids.iosAppId;
  ads.IOSBannerAdsId = ids.iosBannerAdsId;
  ads.IOSFullscreenAdsId = ids.iosFullscreenAdsId;
  ads.IOSVideoAdsId = ids.iosVideoAdsId;
  ads.testDeviceId = ids.testDeviceId;
  ads.useVideoReward = ids.useVideoReward;

  scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();
  return ids;
}

}  // namespace content
