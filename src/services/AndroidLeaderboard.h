#pragma once
// The leaderboard backend on the scene's game-services client. "Signed in" is always the
// client's own answer. Scores reported while signed out are kept, best per leaderboard, and
// submitted once a sign-in succeeds.

#include <map>
#include <memory>
#include <string>

#include "services/TarnSDKV1.h"

namespace eg {
class GameServicesClient;
class Scene;
}  // namespace eg

class AndroidLeaderboard : public TarnSDKV1::TarnLeaderboard {
 public:
  /// `scene` must outlive the backend; its game-services client is looked up on every call.
  explicit AndroidLeaderboard(eg::Scene& scene) : scene_(scene) {}

  /// Set by Init once a client was found; stays false (and every call does nothing) without.
  bool inited = false;
  /// The sign-in mode last asked for. Init reads it from the setting "GPSignInSilence"
  /// (absent: 1, silent); opening the board stores 0 there.
  bool silence = true;
  /// The leaderboard of the last score report; the screen opens on it.
  std::string lastLeaderboardId;
  /// Called when a sign-in this backend started succeeds and the client agrees the player is
  /// signed in; cleared on failure, never called twice.
  Callback signInSuccessCallback;
  /// Called after every successful sign-in, before the kept scores go: the place to report
  /// what was earned before this session signed in.
  Callback onSignedIn;

  bool IsInited() override { return inited; }
  /// Initialises and activates the client, then calls `callback` at once when signed in, or
  /// starts a silent sign-in that calls it on success. Without a client: logged, no call.
  void Init(Callback callback) override;
  /// Submits at once when signed in; otherwise keeps the best score per board until a
  /// sign-in succeeds. `callback` only for a score submitted now and accepted.
  void ReportScore(const std::string& leaderboardID, int64_t score, Callback callback) override;
  /// Opens the client's board on the last reported one, signing in interactively first when
  /// needed (then opening on success).
  void ShowLeaderboard() override;
  /// The client's own answer; false without a client.
  bool IsSignIn() override;
  /// Nothing without a client or when already signed in (`callback` is then not called).
  /// A failed sign-in is not retried: the player's next press asks again.
  void SignIn(Callback callback, bool silence) override;
  /// The client's answer: on success onSignedIn, the kept scores, then the success callback.
  void SignInCallback(bool success);

 private:
  [[nodiscard]] eg::GameServicesClient* Client() const;
  void Submit(const std::string& leaderboardID, int64_t score, Callback callback);
  /// Wraps `f` so that it does nothing once this backend is gone.
  template <class F>
  auto WhileAlive(F f) {
    return [alive = std::weak_ptr<int>(alive_), f](auto&&... args) {
      if (alive.lock()) f(std::forward<decltype(args)>(args)...);
    };
  }

  eg::Scene& scene_;
  std::map<std::string, int64_t> keptScores_;
  std::shared_ptr<int> alive_ = std::make_shared<int>();
};
