/*
 * Runs an external program through QProcess, with standard output and error merged into one
 * result. Start resets the state and bumps generation_. It then either hands the command to the
 * test launcher, blocks until it ends or times out (Mode 0), or wires finished, error and timeout
 * callbacks and returns. Asynchronous endings go through Finish, which stores the result and posts
 * Completed through a zero-delay timer. generation_ lets callbacks of a closed or restarted
 * command recognise they are stale. The alive_ token shows whether the Shell still exists.
 */
#include "framework/Shell.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>

#include "framework/Bundle.h"
#include "framework/Runtime.h"

namespace {
Shell::Launcher gLauncher;

// The bundle's helpers folder is put in front of PATH when it exists, e.g. helpers "H" and PATH
// "/usr/bin" give "H:/usr/bin". A missing PATH falls back to a fixed default.
QProcessEnvironment Environment() {
  auto env = QProcessEnvironment::systemEnvironment();
  QString helpers = QString::fromStdString(Bundle::HelpersFolder());
  QString path = env.value("PATH", "/usr/local/bin:/usr/bin:/bin");
  if (QFileInfo(helpers).isDir()) path = helpers + ":" + path;
  env.insert("PATH", path);
  return env;
}
}  // namespace

Shell::Shell() = default;

Shell::~Shell() { Close(); }

void Shell::SetLauncherForTesting(Launcher launcher) { gLauncher = std::move(launcher); }

// The whole line goes to the shell as a single -c argument.
void Shell::Execute(const std::string& commandLine) { Start("/bin/sh", {"-c", commandLine}); }

void Shell::Execute(const std::string& program, const std::vector<std::string>& arguments) {
  Start(program, arguments);
}

void Shell::Start(const std::string& program, const std::vector<std::string>& args) {
  // A command still running is killed first, and its callbacks become stale through the generation
  // bump in Close.
  Close();
  result_.clear();
  exitCode_ = 0;
  running_ = true;
  int gen = ++generation_;
  if (gLauncher) {
    gLauncher(*this, program, args);
    return;
  }
  process_ = new QProcess();
  process_->setProcessChannelMode(QProcess::MergedChannels);
  process_->setProcessEnvironment(Environment());
  QStringList qargs;
  for (const auto& a : args) qargs << QString::fromStdString(a);
  process_->setProgram(QString::fromStdString(program));
  process_->setArguments(qargs);

  if (Mode == 0) {
    process_->start();
    // finished is false when the program failed to start or exceeded TimeOut.
    bool finished = process_->waitForStarted(-1) && process_->waitForFinished(TimeOut < 0 ? -1 : TimeOut);
    if (!finished && process_->state() != QProcess::NotRunning) {
      // Waiting after the kill lets the output and exit status below reflect the ended process.
      process_->kill();
      process_->waitForFinished(-1);
    }
    std::string out = process_->readAll().toStdString();
    // A crash or a timeout gives -1, and a program that could not start gives 127.
    int code = process_->exitStatus() == QProcess::NormalExit && finished ? process_->exitCode() : -1;
    if (process_->error() == QProcess::FailedToStart) code = 127;
    delete process_;
    process_ = nullptr;
    result_ = std::move(out);
    exitCode_ = code;
    running_ = false;
    return;
  }

  // The process object is the connection context, so the connections disappear with it. It is
  // released by deleteLater because this runs inside its own signal.
  QObject::connect(process_, &QProcess::finished, process_, [this, gen](int code, QProcess::ExitStatus status) {
    if (gen != generation_ || !process_) return;
    std::string out = process_->readAll().toStdString();
    process_->deleteLater();
    process_ = nullptr;
    Finish(out, status == QProcess::NormalExit ? code : -1);
  });
  QObject::connect(process_, &QProcess::errorOccurred, process_, [this, gen](QProcess::ProcessError e) {
    // Other errors such as a crash are followed by finished, so only a failed start is ended here.
    if (e != QProcess::FailedToStart || gen != generation_ || !process_) return;
    process_->deleteLater();
    process_ = nullptr;
    Finish("", 127);
  });
  if (TimeOut >= 0) {
    // The kill makes finished arrive with a crash status, so a timed-out command reports -1.
    QTimer::singleShot(TimeOut, process_, [this, gen] {
      if (gen == generation_ && process_) process_->kill();
    });
  }
  process_->start();
}

void Shell::Finish(const std::string& result, int exitCode) {
  result_ = result;
  exitCode_ = exitCode;
  running_ = false;
  // Mode 0 gets no Completed event; the caller reads the result once Execute returns.
  if (Mode == 0) return;
  // Completion always arrives through the event loop, never from inside Execute.
  std::weak_ptr<int> alive = alive_;
  std::weak_ptr<Shell> weak = weak_from_this();
  Shell* self = this;
  int gen = generation_;
  QTimer::singleShot(0, [alive, weak, self, gen] {
    // alive_ dies with the Shell, so the expired check comes before self is touched. A later
    // Execute or Close changes generation_ and cancels this pending event.
    if (alive.expired() || gen != self->generation_) return;
    // For a Shell not owned by a shared_ptr the lock is empty, and only the alive check protects
    // it.
    auto keep = weak.lock();  // holds a shared shell alive while its event runs
    Guard::Run([self] { self->Event_Completed(); });
  });
}

void Shell::Close() {
  // Bumping the generation makes pending callbacks and any posted Completed event ignore
  // themselves.
  ++generation_;
  if (process_) {
    // Disconnecting first stops the kill from producing a finished callback that would call
    // Finish.
    process_->disconnect();
    if (process_->state() != QProcess::NotRunning) {
      process_->kill();
      process_->waitForFinished(1000);
    }
    delete process_;
    process_ = nullptr;
  }
  running_ = false;
}
