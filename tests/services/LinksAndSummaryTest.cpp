/*
 * Checks where outgoing links end up and what the analytics summary prints. The link tests put a
 * fake opener into the scene, call the facade and compare the opened addresses with the trace and
 * the log. The desktop opener is tested alone over a function passed to it. The summary runs once
 * in this process on an empty folder and once through the built binary under EG_BINARY_DIR, which
 * must first make a launch that stores the events to be counted.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "ServicesRig.h"
#include "engine/UrlOpener.h"
#include "platform/sdl/SdlUrlOpener.h"
#include "services/AnalyticsSummary.h"
#include "services/TarnSDKV1.h"

namespace {

// A platform that opens web links only, or nothing at all.
struct WebOnly : eg::UrlOpener {
  // When false, web links are refused too.
  bool works = true;
  std::vector<std::string> opened;
  bool OpenUrl(const std::string& url, std::string& error) override {
    if (works && url.starts_with("https://")) {
      // Holds successes only; a refused link leaves no entry here, though the trace still records
      // the try.
      opened.push_back(url);
      return true;
    }
    error = "refused";
    return false;
  }
};

struct Links : ServicesRig {
  Links() : ServicesRig([](eg::Scene& s) { s.AddSystem<WebOnly>(); }) {
    opener = scene.GetSystem<WebOnly>();
    Frames(2);
    sdk = scene.FindObjectOfType<TarnSDKV1>();
    // Given by hand, since Rate has no store page to open without an identifier.
    sdk->packageId = "com.example.eagleguard";
    sdk->socialPage = "https://example.com/eagleguard";
  }
  // Address and outcome of each try in order, refused ones included.
  [[nodiscard]] std::vector<std::pair<std::string, bool>> LinkRecords() const {
    std::vector<std::pair<std::string, bool>> links;
    for (const auto& r : trace)
      if (r["kind"] == "link") links.emplace_back(r["url"], r["opened"]);
    return links;
  }
  WebOnly* opener = nullptr;
  TarnSDKV1* sdk = nullptr;
};

TEST(Links, AStoreLinkFallsBackToItsWebPageAndFailuresAreLogged) {
  Links r;
  // Rate makes two tries: WebOnly refuses the market link, then takes the web page. Like starts
  // from a web address and needs one. That gives three records but two opened links.
  TarnSDK::instance->Rate();
  TarnSDK::instance->Like();
  const std::string web = "https://play.google.com/store/apps/details?id=com.example.eagleguard";
  EXPECT_EQ(r.opener->opened, (std::vector<std::string>{web, "https://example.com/eagleguard"}));
  EXPECT_EQ(r.LinkRecords(), (std::vector<std::pair<std::string, bool>>{
                                 {"market://details?id=com.example.eagleguard", false},
                                 {web, true},
                                 {"https://example.com/eagleguard", true}}));

  r.opener->works = false;
  // Share uses the same page as Like. With the opener refusing, the log line carries the opener's
  // own reason in brackets.
  TarnSDK::instance->Share();
  EXPECT_TRUE(r.log.Contains("Link: cannot open https://example.com/eagleguard (refused)"));
  r.sdk->packageId.clear();
  TarnSDK::instance->Rate();
  EXPECT_TRUE(
      r.log.Contains("TarnSDKV1: Rate: no package identifier is set; no store page to open"));
}

TEST(SdlUrlOpener, ADesktopTriesOnlyWhatItCanOpen) {
  std::vector<std::string> handed;
  int answer = 0;
  // Takes the place of the system call: 0 means opened, a negative number failed. answer is
  // captured by reference, so changing it later changes the calls that follow.
  eg::sdl::SdlUrlOpener opener([&](const char* url) {
    handed.push_back(url);
    return answer;
  });
  std::string error;
  EXPECT_FALSE(opener.OpenUrl("market://details?id=x", error));
  EXPECT_EQ(error, "nothing on this platform opens links like market:");
  EXPECT_FALSE(opener.OpenUrl("no scheme at all", error));
  // The scheme is matched without regard to case, and the address is handed on as it was written.
  EXPECT_TRUE(opener.OpenUrl("HTTPS://example.com", error));
  answer = -1;
  EXPECT_FALSE(opener.OpenUrl("https://example.com/down", error));
  // Four tries, two handed on. The market link and the text without a scheme stop inside the
  // opener; the last address is listed although opening it failed.
  EXPECT_EQ(handed, (std::vector<std::string>{"HTTPS://example.com", "https://example.com/down"}));
}

TEST(AnalyticsSummary, CountsStoredEventsPerNameByDay) {
  TempDir none;
  std::ostringstream out, err;
  // An empty folder is not an error: the summary returns 0 and says that nothing is stored.
  EXPECT_EQ(PrintAnalyticsSummary(none.path(), out, err), 0);
  EXPECT_NE(out.str().find("No analytics events are stored"), std::string::npos);

  // The binary itself: one headless launch, then the summary of what it stored.
  TempDir data;
  const std::string binary = std::string(EG_BINARY_DIR) + "/eagleguard";
  const std::string dir = " --data-dir " + data.path().string();
  // Must succeed first, as it fills the folder that the second run reads. Ten frames are more than
  // the two the launch events need.
  ASSERT_EQ(std::system((binary + " --headless --frames 10" + dir + " >/dev/null 2>&1").c_str()),
            0);
  FILE* pipe = popen((binary + " --analytics" + dir + " 2>/dev/null").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string text;
  char buf[512];
  while (fgets(buf, sizeof buf, pipe)) text += buf;
  // pclose returns the command's exit status, so the summary run must also have ended with 0.
  EXPECT_EQ(pclose(pipe), 0);
  // Each line is looked for on its own, so their order is not checked. The line break after the
  // count keeps 1 from matching the start of 10.
  for (const char* line : {"  MenuFirstTime 1\n", "  openApp_1 1\n", "  firstOpen 1\n",
                           "All days\n", "  (3 events)\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " not in:\n" << text;
}

}  // namespace
