// The update module's checks against feeds served on 127.0.0.1 by the test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "framework/Runtime.h"
#include "kit/UpdateModule/UpdateChecker.h"  // the size cap
#include "kit/Updater.h"
#include "update/FixtureBundle.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A minimal HTTP server: one canned response per path, 404 for others. Each connection gets
// one response and is closed, unless the response stalls.
class FeedServer {
public:
  // raw is written to the socket byte for byte, status line and headers included.
  struct Response {
    std::string raw;
    bool stall = false;  // keep the connection open and send nothing more
  };

  // Content-Length is the body's byte count; a 10-byte body gives "Content-Length: 10".
  static Response Ok(const std::string& body) {
    return {"HTTP/1.1 200 OK\r\nContent-Type: application/rss+xml\r\nContent-Length: " + std::to_string(body.size()) +
            "\r\nConnection: close\r\n\r\n" + body};
  }
  // A body of unannounced length that never ends: only a cap on the bytes read stops it early.
  static Response Endless(const std::string& start) {
    // Without Content-Length and with the socket left open, the client cannot tell where the body
    // ends.
    return {"HTTP/1.1 200 OK\r\nContent-Type: application/rss+xml\r\nConnection: close\r\n\r\n" + start, true};
  }
  // Each header in `headers` must end with "\r\n"; the headers go before the empty body's
  // Content-Length.
  static Response Status(int code, const std::string& headers = "") {
    return {"HTTP/1.1 " + std::to_string(code) + " X\r\n" + headers + "Content-Length: 0\r\nConnection: close\r\n\r\n"};
  }
  // Announces 1000 bytes but sends only the first six and keeps the socket open, so only the
  // client's time limit ends the read.
  static Response Stalled() {
    return {"HTTP/1.1 200 OK\r\nContent-Type: application/rss+xml\r\nContent-Length: 1000\r\n\r\n<?xml ", true};
  }

  FeedServer() {
    // Listens on a free loopback port; EXPECT rather than ASSERT because a constructor cannot
    // return early on failure.
    EXPECT_TRUE(server_.listen(QHostAddress::LocalHost));
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      // Takes every pending connection; each socket gets its own buffer, shared by the lambda so
      // it lives as long as the connection does.
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        auto received = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
          *received += socket->readAll();
          // Nothing is answered until the header block is complete; a request body is ignored.
          if (!received->contains("\r\n\r\n")) return;
          const QByteArray requestLine = received->left(received->indexOf("\r\n"));
          // Clearing lets a later request on the same socket be parsed from scratch.
          received->clear();
          requests.push_back(requestLine.toStdString());
          // The path is the second space-separated field, for example "/moved.xml" from "GET
          // /moved.xml HTTP/1.1"; a missing field gives an empty path and so a 404.
          auto it = responses_.find(requestLine.split(' ').value(1).toStdString());
          const Response response = it != responses_.end() ? it->second : Status(404);
          socket->write(response.raw.data(), qint64(response.raw.size()));
          if (!response.stall) socket->disconnectFromHost();
        });
      }
    });
  }

  // Serving a path again replaces its earlier response.
  void Serve(const std::string& path, Response response) { responses_[path] = std::move(response); }
  std::string URL(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(server_.serverPort()) + path;
  }

  // Every request line is recorded in arrival order, redirect follow-ups included.
  std::vector<std::string> requests;  // request lines, e.g. "GET /appcast.xml HTTP/1.1"

private:
  QTcpServer server_;
  std::map<std::string, Response> responses_;
};

// The download page that a "newer" dialog is expected to open for a version.
std::string Link(const std::string& version) { return "https://www.example.org/calvenor/" + version; }

// A feed with one item per version, each linking to its download page.
std::string Feed(const std::vector<std::string>& versions) {
  // Each item carries its version in the namespaced c:version element, next to a title and a link.
  std::string doc =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
      "<rss version=\"2.0\" xmlns:c=\"https://www.trusvel.de/xmlns/calvenor-update\">\n<channel>\n"
      "<title>Calvenor</title>\n";
  for (const auto& v : versions)
    doc += "<item><title>Calvenor " + v + "</title><c:version>" + v + "</c:version><link>" + Link(v) +
           "</link></item>\n";
  return doc + "</channel>\n</rss>\n";
}

// Expected dialog Message texts; the Explanation carries the details.
const std::string kNewer = "Eine neue Version von Calvenor ist verfügbar.";
const std::string kUpToDate = "Calvenor ist auf dem neuesten Stand.";
const std::string kFailed = "Die Suche nach Aktualisierungen ist fehlgeschlagen.";

class UpdateCheckTest : public ::testing::Test {
protected:
  // The module is installed and the bundle made the running one before LoadFramework, and the
  // framework is loaded before any SUUpdaterQRV is built. The feed is then redirected to the local
  // server.
  void SetUp() override {
    bundle.InstallModule(UPDATE_MODULE);
    bundle.UseAsRunningBundle();
    ASSERT_TRUE(SUUpdaterQRV::LoadFramework(bundle.ModuleFolderItem())) << SUUpdaterQRV::LoadError();
    updater = std::make_unique<SUUpdaterQRV>();
    updater->AllowLoopbackHTTPForTesting(true);
    updater->SetFeedURLForTesting(server.URL("/appcast.xml"));
  }

  // Fails the test when the check is still running after 30000 ms.
  void AwaitCheck() {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !updater->CheckInProgress(); }, 30000));
  }

  FeedServer server;
  // Installed version 2.5.1; the feed address in the information file is replaced by
  // SetFeedURLForTesting in SetUp.
  FixtureBundle bundle{FixtureBundle::Info("2.5.1", "https://127.0.0.1:1/not-used.xml")};
  UserRecorder user;
  // Members are destroyed in reverse order, so the updater is gone before the recorder removes its
  // hooks and before the server closes.
  std::unique_ptr<SUUpdaterQRV> updater;
};

// name becomes the test-name suffix; paths are served before the check. Only the Slow case sets a
// time limit.
struct FeedCase {
  const char* name;
  std::map<std::string, FeedServer::Response> paths;
  std::string message, explanation;
  int timeLimitMs = 0;
};
void PrintTo(const FeedCase& c, std::ostream* os) { *os << c.name; }

class FeedCaseTest : public UpdateCheckTest, public ::testing::WithParamInterface<FeedCase> {
protected:
  // The base SetUp must run first, so the server and updater exist when paths and the limit are
  // set.
  void SetUp() override {
    UpdateCheckTest::SetUp();
    for (const auto& [path, response] : GetParam().paths) server.Serve(path, response);
    updater->SetTimeLimitForTesting(GetParam().timeLimitMs);
  }
};

TEST_P(FeedCaseTest, InteractiveCheckAlwaysSaysWhatItFound) {
  // The request must not be sent inside checkForUpdates, so right after the call there is neither
  // a request nor a dialog.
  updater->checkForUpdates();
  EXPECT_THAT(server.requests, IsEmpty()) << "the check must not wait for the server";
  EXPECT_THAT(user.dialogs, IsEmpty());

  AwaitCheck();
  ASSERT_EQ(user.dialogs.size(), 1u);
  EXPECT_EQ(user.dialogs[0].Message, GetParam().message);
  EXPECT_EQ(user.dialogs[0].Explanation, GetParam().explanation);
  // The default answer 0 takes the action button, so the newest version's page is opened.
  if (GetParam().message == kNewer) {
    EXPECT_EQ(user.dialogs[0].Action, "Download-Seite öffnen");
    EXPECT_EQ(user.dialogs[0].Cancel, "Später");
    EXPECT_THAT(user.opened, ElementsAre(Link("2.10.0")));
  } else {
    EXPECT_THAT(user.opened, IsEmpty());
  }
}

TEST_P(FeedCaseTest, BackgroundCheckSpeaksOnlyOfANewerVersion) {
  // Answering "Später" means even a newer-version dialog opens nothing. A failure is only logged,
  // as "Update check failed: " followed by the explanation.
  user.answer = 1;  // "Später"
  updater->checkForUpdatesInBackground();
  AwaitCheck();
  if (GetParam().message == kNewer) {
    ASSERT_EQ(user.dialogs.size(), 1u);
    EXPECT_EQ(user.dialogs[0].Explanation, GetParam().explanation);
  } else {
    EXPECT_THAT(user.dialogs, IsEmpty());
  }
  EXPECT_THAT(user.opened, IsEmpty());
  if (GetParam().message == kFailed)
    EXPECT_THAT(user.log, ElementsAre("Update check failed: " + GetParam().explanation));
  else
    EXPECT_THAT(user.log, IsEmpty());
}

// One byte over the reader's size cap, so both the streamed and the announced variant must be
// refused.
const std::string kBig(UpdateChecker::kSizeCap + 1, ' ');

INSTANTIATE_TEST_SUITE_P(
    Feeds, FeedCaseTest,
    ::testing::Values(
        FeedCase{"Newer",
                 {{"/appcast.xml", FeedServer::Ok(Feed({"2.4.0", "2.10.0", "2.6"}))}},
                 kNewer,
                 "Version 2.10.0 ist erschienen, installiert ist Version 2.5.1. "
                 "Möchten Sie die Download-Seite öffnen?"},
        FeedCase{"NewerAfterRedirect",
                 {{"/appcast.xml", FeedServer::Status(302, "Location: /moved.xml\r\n")},
                  {"/moved.xml", FeedServer::Ok(Feed({"2.10.0"}))}},
                 kNewer,
                 "Version 2.10.0 ist erschienen, installiert ist Version 2.5.1. "
                 "Möchten Sie die Download-Seite öffnen?"},
        FeedCase{"Same",
                 {{"/appcast.xml", FeedServer::Ok(Feed({"2.5", "2.5.1.0"}))}},
                 kUpToDate,
                 "Installiert ist Version 2.5.1, die neueste angebotene Version ist 2.5.1.0."},
        FeedCase{"Older",
                 {{"/appcast.xml", FeedServer::Ok(Feed({"2.4.9", "1.12"}))}},
                 kUpToDate,
                 "Installiert ist Version 2.5.1, die neueste angebotene Version ist 2.4.9."},
        FeedCase{"Malformed",
                 {{"/appcast.xml", FeedServer::Ok("<?xml version=\"1.0\"?>\n<rss>\n<channel><item></channel>\n")}},
                 kFailed,
                 "Der Aktualisierungs-Feed ist fehlerhaft (Zeile 3)."},
        FeedCase{"NoUsableItem",
                 {{"/appcast.xml", FeedServer::Ok(Feed({"2.x", "", "-3"}))}},
                 kFailed,
                 "Der Aktualisierungs-Feed enthält keine gültige Version."},
        FeedCase{"OversizedStreamed",
                 {{"/appcast.xml", FeedServer::Endless(kBig)}},
                 kFailed,
                 "Die Antwort des Servers ist zu groß."},
        FeedCase{"OversizedAnnounced",
                 {{"/appcast.xml", FeedServer::Ok(kBig)}},
                 kFailed,
                 "Die Antwort des Servers ist zu groß."},
        FeedCase{"Slow",
                 {{"/appcast.xml", FeedServer::Stalled()}},
                 kFailed,
                 "Der Server hat nicht rechtzeitig geantwortet.",
                 300},
        FeedCase{"NotFound", {}, kFailed, "Der Server antwortete mit dem Status 404."},
        FeedCase{"RedirectToPlainHTTPElsewhere",
                 {{"/appcast.xml", FeedServer::Status(301, "Location: http://www.example.org/appcast.xml\r\n")}},
                 kFailed,
                 "Weiterleitung abgelehnt: Die Aktualisierungsadresse \u201Ehttp://www.example.org/appcast.xml\u201C "
                 "ist keine gesicherte https-Adresse."}),
    [](const auto& info) { return std::string(info.param.name); });

// The interactive request made during a background check sends no second request. The running
// check answers it with the up-to-date dialog that a background check alone would not show.
TEST_F(UpdateCheckTest, InteractiveRequestDuringABackgroundCheckIsAnsweredByIt) {
  server.Serve("/appcast.xml", FeedServer::Ok(Feed({"2.5.1"})));
  updater->checkForUpdatesInBackground();
  updater->checkForUpdates();
  AwaitCheck();
  EXPECT_EQ(server.requests.size(), 1u);
  ASSERT_EQ(user.dialogs.size(), 1u);
  EXPECT_EQ(user.dialogs[0].Message, kUpToDate);
}

TEST_F(UpdateCheckTest, ShippedPathTakesTheInformationFileAddressAndRequiresHTTPS) {
  const std::string address = server.URL("/from-info.xml");
  server.Serve("/from-info.xml", FeedServer::Ok(Feed({"3.0"})));
  FixtureBundle::Write(bundle.Contents() + "/Info.json", FixtureBundle::Info("2.5.1", address));
  // Without SetFeedURLForTesting the updater reads the address from the rewritten Info.json. A
  // loopback http address is refused until it is allowed, so the first check sends nothing.
  SUUpdaterQRV shipped;

  shipped.checkForUpdates();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shipped.CheckInProgress(); }, 30000));
  EXPECT_THAT(server.requests, IsEmpty());
  ASSERT_EQ(user.dialogs.size(), 1u);
  EXPECT_EQ(user.dialogs[0].Message, kFailed);
  EXPECT_EQ(user.dialogs[0].Explanation,
            "Die Aktualisierungsadresse \u201E" + address + "\u201C ist keine gesicherte https-Adresse.");

  shipped.AllowLoopbackHTTPForTesting(true);
  shipped.checkForUpdates();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shipped.CheckInProgress(); }, 30000));
  EXPECT_THAT(server.requests, ElementsAre("GET /from-info.xml HTTP/1.1"));
  ASSERT_EQ(user.dialogs.size(), 2u);
  EXPECT_EQ(user.dialogs[1].Message, kNewer);
}

TEST_F(UpdateCheckTest, UnusableInformationFileIsReportedAndNothingIsFetched) {
  const std::string feed = server.URL("/appcast.xml");
  const struct {
    std::string info, explanation;
  } cases[] = {
      {"", "Die Informationsdatei des Programms ist nicht lesbar."},
      {"{ \"ShortVersion\": ", "Die Informationsdatei des Programms ist fehlerhaft."},
      {FixtureBundle::Info("2.5.1", ""), "Für dieses Programm ist keine Aktualisierungsadresse eingerichtet."},
      {FixtureBundle::Info("2.5 beta", feed), "Die Versionsnummer des Programms \u201E2.5 beta\u201C ist ungültig."},
      {FixtureBundle::Info("2.5.1", "file:///etc/passwd"),
       "Die Aktualisierungsadresse \u201Efile:///etc/passwd\u201C ist ungültig."},
  };
  // Each case builds its own bundle and makes it the running one before the updater is built; an
  // empty text writes no Info.json at all. Only after the last case is it checked that the server
  // got no request.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.info);
    FixtureBundle other(c.info);
    other.UseAsRunningBundle();
    SUUpdaterQRV u;
    u.AllowLoopbackHTTPForTesting(true);
    user.dialogs.clear();
    u.checkForUpdates();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !u.CheckInProgress(); }, 30000));
    ASSERT_EQ(user.dialogs.size(), 1u);
    EXPECT_EQ(user.dialogs[0].Message, kFailed);
    EXPECT_EQ(user.dialogs[0].Explanation, c.explanation);
  }
  EXPECT_THAT(server.requests, IsEmpty());
}

TEST(UpdaterWithoutModule, ConstructorRaisesNativeException) {
  FixtureBundle empty("");
  // With no module file, loading fails and constructing an updater throws NSExceptionQRV.
  EXPECT_FALSE(SUUpdaterQRV::LoadFramework(empty.ModuleFolderItem()));
  EXPECT_THROW(SUUpdaterQRV(), NSExceptionQRV);
}

}  // namespace

int main(int argc, char** argv) {
  // The runtime is initialised with the command line before googletest parses its own flags.
  Runtime::Init(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
