/*
 * Runs one check as a chain of Qt signal handlers. Start validates the information file and the
 * feed address, issues one GET, and wires the reply's redirect, header, data and finish signals.
 * Abort records a reason and aborts the reply, which still ends in OnFinished. OnFinished turns
 * the reply into an Outcome through Evaluate. Finish posts that outcome to the event loop, where
 * Report shows it. reply_ marks the current request, so signals from any other reply are ignored,
 * and checking_ stays true until the posted report runs.
 */
#include "kit/UpdateModule/UpdateChecker.h"

#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslSocket>

#include "framework/MessageDialog.h"
#include "framework/Runtime.h"
#include "framework/System.h"
#include "kit/UpdateModule/UpdateFeed.h"

// Only the fields noted for a kind are filled. A default Outcome is Failed with an empty reason.
struct UpdateChecker::Outcome {
  enum Kind { Newer, UpToDate, Failed } kind = Failed;
  std::string reason;   // Failed
  std::string newest;   // Newer, UpToDate
  std::string link;     // Newer
};

namespace {

std::string Quoted(const std::string& s) { return "\u201E" + s + "\u201C"; }

// Only a literal IP host can count. A host name such as localhost gives a null QHostAddress and so
// is not loopback.
bool IsLoopback(const QUrl& url) {
  QHostAddress address(url.host());
  return !address.isNull() && address.isLoopback();
}

}  // namespace

UpdateChecker::Outcome UpdateChecker::Failure(std::string reason) {
  Outcome o;
  o.kind = Outcome::Failed;
  o.reason = std::move(reason);
  return o;
}

UpdateChecker::UpdateChecker(std::string contentsFolder)
    : contentsFolder_(std::move(contentsFolder)), context_(std::make_unique<QObject>()) {
  network_ = new QNetworkAccessManager(context_.get());
  // With this policy Qt waits for redirectAllowed on every hop, which lets the redirected handler
  // vet each target.
  network_->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
  timer_.setSingleShot(true);
  // On timeout, Abort records the reason and aborts the reply. The reply's finished signal then
  // leads into OnFinished.
  QObject::connect(&timer_, &QTimer::timeout, context_.get(),
                   [this] { Guard::Run([this] { Abort("Der Server hat nicht rechtzeitig geantwortet."); }); });
}

UpdateChecker::~UpdateChecker() {
  timer_.stop();
  // Disconnecting first keeps abort's finished signal from reaching OnFinished on an object being
  // destroyed.
  if (reply_) {
    reply_->disconnect();
    reply_->abort();
  }
  // context_ goes last: it owns the network manager and with it any reply.
}

std::string UpdateChecker::RefuseURL(const QUrl& url) const {
  const std::string text = url.toString().toStdString();
  // A URL that fails strict parsing, or has no host, is refused before its scheme is looked at.
  if (!url.isValid() || url.host().isEmpty()) return "Die Aktualisierungsadresse " + Quoted(text) + " ist ungültig.";
  if (url.scheme() == QLatin1String("https")) return {};
  if (url.scheme() == QLatin1String("http") && allowLoopbackHTTP_ && IsLoopback(url)) return {};
  return "Die Aktualisierungsadresse " + Quoted(text) + " ist keine gesicherte https-Adresse.";
}

void UpdateChecker::Start(bool interactive) {
  // A running check is never restarted. An interactive request only changes how its result will be
  // reported.
  if (checking_) {
    if (interactive) interactive_ = true;
    return;
  }
  // checking_ is set before any early return, because every failure path goes through Finish,
  // which clears it later.
  checking_ = true;
  interactive_ = interactive;
  failure_.clear();
  body_.clear();
  programVersion_.clear();

  // The feed address and the program's version come from the bundle's information file.
  QFile info(QString::fromStdString(contentsFolder_ + "/Info.json"));
  if (!info.open(QIODevice::ReadOnly))
    return Finish(Failure("Die Informationsdatei des Programms ist nicht lesbar."));
  auto doc = QJsonDocument::fromJson(info.read(1 << 20));
  if (!doc.isObject()) return Finish(Failure("Die Informationsdatei des Programms ist fehlerhaft."));
  const auto fields = doc.object();
  programVersion_ = fields.value("ShortVersion").toString().toStdString();
  // The version is validated here so that Evaluate can dereference its parse result without a
  // check.
  if (!UpdateFeed::Version::Parse(programVersion_))
    return Finish(Failure("Die Versionsnummer des Programms " + Quoted(programVersion_) + " ist ungültig."));
  // A test override takes precedence over the file's FeedURL field.
  std::string feed = feedOverride_.empty() ? fields.value("FeedURL").toString().toStdString() : feedOverride_;
  if (feed.empty()) return Finish(Failure("Für dieses Programm ist keine Aktualisierungsadresse eingerichtet."));

  QUrl url(QString::fromStdString(feed), QUrl::StrictMode);
  if (auto refusal = RefuseURL(url); !refusal.empty()) return Finish(Failure(refusal));
  // Checking TLS support up front gives a specific message instead of a generic network error.
  if (url.scheme() == QLatin1String("https") && !QSslSocket::supportsSsl())
    return Finish(Failure("Gesicherte Verbindungen (TLS) sind auf diesem System nicht verfügbar."));

  // A loopback address (test servers) never goes through a proxy.
  network_->setProxy(IsLoopback(url) ? QNetworkProxy(QNetworkProxy::NoProxy) : QNetworkProxy(QNetworkProxy::DefaultProxy));
  QNetworkRequest request(url);
  request.setMaximumRedirectsAllowed(5);
  request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromStdString("Calvenor/" + programVersion_));
  request.setRawHeader("Accept", "application/rss+xml, application/xml;q=0.9, text/xml;q=0.8");
  if (url.scheme() == QLatin1String("https")) {
    auto tls = QSslConfiguration::defaultConfiguration();
    // A certificate that does not verify ends the request with a network error, which OnFinished
    // reports.
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);
  }

  QNetworkReply* reply = network_->get(request);
  // reply_ is a QPointer, so it turns null if the reply is destroyed. Every handler below compares
  // against it to drop stale replies.
  reply_ = reply;
  QObject::connect(reply, &QNetworkReply::redirected, context_.get(), [this, reply](const QUrl& target) {
    Guard::Run([&] {
      if (reply != reply_) return;
      if (auto refusal = RefuseURL(target); !refusal.empty())
        return Abort("Weiterleitung abgelehnt: " + refusal);
      emit reply->redirectAllowed();
    });
  });
  QObject::connect(reply, &QNetworkReply::metaDataChanged, context_.get(), [this, reply] {
    Guard::Run([&] {
      if (reply != reply_) return;
      auto length = reply->header(QNetworkRequest::ContentLengthHeader);
      // This rejects an oversized reply early, from the declared length. A missing or wrong header
      // is still caught by the cap in readyRead.
      if (length.isValid() && length.toLongLong() > kSizeCap) Abort("Die Antwort des Servers ist zu groß.");
    });
  });
  QObject::connect(reply, &QNetworkReply::readyRead, context_.get(), [this, reply] {
    Guard::Run([&] {
      if (reply != reply_) return;
      // Reads at most one byte past the cap, so an oversized body is detected without buffering
      // more. With 1,048,570 bytes held, it reads up to 7.
      body_ += reply->read(kSizeCap + 1 - body_.size());
      if (body_.size() > kSizeCap) Abort("Die Antwort des Servers ist zu groß.");
    });
  });
  QObject::connect(reply, &QNetworkReply::finished, context_.get(), [this, reply] {
    Guard::Run([&] {
      if (reply == reply_) OnFinished();
    });
  });
  // The same limit covers redirects, because the timer runs from here until OnFinished stops it.
  timer_.start(timeLimitMs_);
}

void UpdateChecker::Abort(const std::string& reason) {
  // Only the first reason counts, so a timeout after a size abort is ignored. With no reply there
  // is nothing to cut short.
  if (!reply_ || !failure_.empty()) return;
  failure_ = reason;
  reply_->abort();  // emits finished
}

void UpdateChecker::OnFinished() {
  timer_.stop();
  QNetworkReply* reply = reply_;
  // reply_ is cleared first so that any later signal counts as stale. deleteLater keeps the reply
  // valid for the reads below.
  reply_ = nullptr;
  reply->deleteLater();
  // A reason recorded by Abort wins over the error that the abort itself produced.
  if (!failure_.empty()) return Finish(Failure(failure_));

  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const auto statusFailure = "Der Server antwortete mit dem Status " + std::to_string(status) + ".";
  if (reply->error() != QNetworkReply::NoError)
    return Finish(Failure(status >= 300 ? statusFailure : "Netzwerkfehler: " + reply->errorString().toStdString()));
  // A non-2xx status that Qt did not flag as an error is still refused.
  if (status < 200 || status >= 300) return Finish(Failure(statusFailure));

  // Picks up whatever readyRead left unread, under the same cap.
  body_ += reply->read(kSizeCap + 1 - body_.size());
  if (body_.size() > kSizeCap) return Finish(Failure("Die Antwort des Servers ist zu groß."));
  Finish(Evaluate());
}

UpdateChecker::Outcome UpdateChecker::Evaluate() {
  auto feed = UpdateFeed::Parse(body_);
  if (!feed.ok) return Failure(feed.error);
  const UpdateFeed::Item* newest = UpdateFeed::Newest(feed.items);
  if (!newest) return Failure("Der Aktualisierungs-Feed enthält keine gültige Version.");
  Outcome o;
  o.newest = newest->version.Text();
  auto running = UpdateFeed::Version::Parse(programVersion_);
  // Only a strictly newer version is offered. Feed 1.2 against installed 1.2.0 compares equal, so
  // it counts as up to date.
  if (UpdateFeed::Version::Compare(newest->version, *running) > 0) {
    o.kind = Outcome::Newer;
    o.link = newest->link;
  } else {
    o.kind = Outcome::UpToDate;
  }
  return o;
}

void UpdateChecker::Finish(Outcome outcome) {
  // Reported through the event loop, never from inside Start or a network callback.
  QTimer::singleShot(0, context_.get(), [this, outcome = std::move(outcome)] {
    Guard::Run([&] {
      // interactive_ is read only now, so an interactive request made during the check takes
      // effect. Clearing checking_ before the modal dialog lets a new check start while it is
      // open.
      checking_ = false;
      Report(outcome, interactive_);
    });
  });
}

void UpdateChecker::Report(Outcome outcome, bool interactive) {
  // A background failure goes only to the debug log, and a background up-to-date result stays
  // silent.
  if (outcome.kind == Outcome::Failed && !interactive) {
    System::DebugLog("Update check failed: " + outcome.reason);
    return;
  }
  if (outcome.kind == Outcome::UpToDate && !interactive) return;

  MessageDialog d;
  d.Title = "Aktualisierung";
  switch (outcome.kind) {
    case Outcome::Newer:
      d.Message = "Eine neue Version von Calvenor ist verfügbar.";
      d.Explanation = "Version " + outcome.newest + " ist erschienen, installiert ist Version " + programVersion_ +
                      ". Möchten Sie die Download-Seite öffnen?";
      d.ActionButton.Caption = "Download-Seite öffnen";
      d.CancelButton.Caption = "Später";
      d.CancelButton.Visible = true;
      break;
    case Outcome::UpToDate:
      d.Message = "Calvenor ist auf dem neuesten Stand.";
      d.Explanation = "Installiert ist Version " + programVersion_ + ", die neueste angebotene Version ist " +
                      outcome.newest + ".";
      break;
    case Outcome::Failed:
      d.Icon = 1;
      d.Message = "Die Suche nach Aktualisierungen ist fehlgeschlagen.";
      d.Explanation = outcome.reason;
      break;
  }
  // The updater may be gone once the modal dialog returns; only locals are used after it.
  MessageDialogButton* pressed = d.ShowModal();
  // Only the action button opens the link. The cancel button does nothing.
  if (outcome.kind == Outcome::Newer && pressed == &d.ActionButton) ShowURL(outcome.link);
}
