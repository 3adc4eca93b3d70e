#pragma once
// One updater: fetches the feed named in the bundle's Info.json (key "FeedURL") over HTTPS, finds
// the newest version and tells the user. Everything runs on the main thread through the event
// loop; Start returns at once. Nothing is ever downloaded or run: a newer version is offered as a
// link to its download page, opened in the browser.
#include <memory>
#include <string>

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QObject;

namespace UpdateFeed {
struct Item;
}

class UpdateChecker {
public:
  static constexpr qint64 kSizeCap = 1 << 20;      // bytes of a feed document
  static constexpr int kTimeLimitMs = 30 * 1000;  // for the whole request, redirects included

  explicit UpdateChecker(std::string contentsFolder);
  ~UpdateChecker();
  UpdateChecker(const UpdateChecker&) = delete;
  UpdateChecker& operator=(const UpdateChecker&) = delete;

  // Starts a check. While one runs, an interactive request makes the running check report its
  // result to the user; a background request is dropped.
  void Start(bool interactive);
  bool IsChecking() const { return checking_; }

  void SetFeedURLForTesting(const std::string& url) { feedOverride_ = url; }
  void AllowLoopbackHTTPForTesting(bool allow) { allowLoopbackHTTP_ = allow; }
  void SetTimeLimitForTesting(int milliseconds) { timeLimitMs_ = milliseconds > 0 ? milliseconds : kTimeLimitMs; }

private:
  struct Outcome;
  static Outcome Failure(std::string reason);
  // Empty when the address may be fetched; otherwise why not.
  std::string RefuseURL(const QUrl& url) const;
  void Abort(const std::string& reason);
  void OnFinished();
  Outcome Evaluate();
  void Finish(Outcome outcome);
  void Report(Outcome outcome, bool interactive);

  std::string contentsFolder_;
  std::string feedOverride_;
  bool allowLoopbackHTTP_ = false;
  int timeLimitMs_ = kTimeLimitMs;

  std::unique_ptr<QObject> context_;  // owns the network manager; receiver of queued calls
  QNetworkAccessManager* network_ = nullptr;
  QPointer<QNetworkReply> reply_;
  QTimer timer_;
  QByteArray body_;
  std::string programVersion_;
  std::string failure_;  // set when the check was cut short
  bool checking_ = false;
  bool interactive_ = false;
};
