/*
 * Starts external programs with posix_spawn and collects their ends without blocking. start()
 * makes a private output file, spawns the program and keeps a Child for it in m_children until it
 * is reaped. Each child is watched either through a Linux process descriptor and a
 * QSocketNotifier, or through one shared 200 ms timer that runs pollAll(). Both paths lead to
 * reap(). reap() takes the exit with waitid(), reads the output tail when the end was early and
 * unsuccessful, and destroys the Child before emitting ended() and possibly endedEarly().
 */
#include "platform/ProgramWatch.h"

#include "platform/Files.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

// Passed to posix_spawn so each program inherits the launcher's environment.
extern char **environ;

namespace {

// The tail of what a program printed: its last few lines that are not blank.
QString lastLines(const QString &path)
{
    constexpr qint64 kTailBytes = 4096;
    constexpr int kLines = 6;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Only the last 4096 bytes are read, so long output costs little; the first line read may then
    // begin mid-line.
    if (file.size() > kTailBytes)
        file.seek(file.size() - kTailBytes);
    // Splitting on either CR or LF treats "a\r\n\r\nb" as the lines "a" and "b". Lines that are
    // blank only after trimming are dropped just below.
    QStringList lines = QString::fromLocal8Bit(file.readAll())
                            .split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts);
    for (QString &line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    return lines.mid(qMax(0, lines.size() - kLines)).join(QLatin1Char('\n'));
}

int openProcessDescriptor(pid_t pid)
{
#ifdef SYS_pidfd_open
    // A process descriptor becomes readable when the process ends. -1 comes back when the call is
    // missing or fails, and start() then falls back to polling.
    const long fd = syscall(SYS_pidfd_open, pid, 0);
    if (fd >= 0) {
        ::fcntl(int(fd), F_SETFD, FD_CLOEXEC);
        return int(fd);
    }
#else
    Q_UNUSED(pid);
#endif
    return -1;
}

// The spawn's attributes: its own session (a closed terminal or launcher does not end it),
// every signal at its default and none blocked, whatever the launcher had set.
struct SpawnAttributes
{
    posix_spawnattr_t attr;
    SpawnAttributes()
    {
        posix_spawnattr_init(&attr);
        sigset_t all, none;
        // Every signal is put back to its default action in the child, and the empty set leaves
        // nothing blocked.
        sigfillset(&all);
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attr, &all);
        posix_spawnattr_setsigmask(&attr, &none);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF
                                            | POSIX_SPAWN_SETSIGMASK);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attr); }
};

struct FileActions
{
    posix_spawn_file_actions_t actions;
    FileActions() { posix_spawn_file_actions_init(&actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions); }
};

} // namespace

struct ProgramWatch::Child
{
    pid_t pid = 0;
    int descriptor = -1;
    QSocketNotifier *notifier = nullptr;
    QString outputFile;
    // Copied from the watch at start, so a later setClock() does not change how a running child's
    // age is measured.
    ProgramWatch::Clock clock;
    std::chrono::milliseconds started{0};

    std::chrono::milliseconds age() const { return clock() - started; }

    ~Child()
    {
        // The notifier goes before the descriptor it watches is closed.
        delete notifier;
        if (descriptor >= 0)
            ::close(descriptor);
        if (!outputFile.isEmpty())
            QFile::remove(outputFile);
    }
};

namespace {
// mkostemp's six characters follow it.
constexpr char kOutputPrefix[] = "kelpa2600-z26-";
} // namespace

ProgramWatch::ProgramWatch(QObject *parent)
    : QObject(parent)
    , m_clock([] {
        // A steady clock, so changes to the wall clock do not shift ages.
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
    })
{
}

ProgramWatch::~ProgramWatch() = default;

qint64 ProgramWatch::start(const QString &program, const QStringList &arguments,
                           const QString &workingFolder, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return qint64(0);
    };

    // A private file (mode 0600, a fresh name) for what the program prints.
    QByteArray outputTemplate = QFile::encodeName(QDir::tempPath()) + "/" + kOutputPrefix + "XXXXXX";
    // mkostemp() replaces the XXXXXX in the buffer itself, so outputTemplate holds the real name
    // afterwards. O_CLOEXEC keeps this descriptor from other spawns, while the dup2 actions give
    // the program plain copies on 1 and 2.
    const int output = ::mkostemp(outputTemplate.data(), O_CLOEXEC);
    if (output < 0)
        return fail(QStringLiteral("No temporary file for its output: %1").arg(QString::fromLocal8Bit(std::strerror(errno))));
    auto child = std::make_unique<Child>();
    child->outputFile = QFile::decodeName(outputTemplate);

    FileActions files;
    posix_spawn_file_actions_addopen(&files.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&files.actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&files.actions, output, STDERR_FILENO);
    // Kept outside the if so its bytes stay alive until posix_spawn() reads them.
    const QByteArray folder = QFile::encodeName(workingFolder);
    if (!workingFolder.isEmpty())
        posix_spawn_file_actions_addchdir_np(&files.actions, folder.constData());

    const QByteArray path = QFile::encodeName(program);
    // argv points into these byte arrays, so they must outlive the spawn; argv[0] is the program
    // path itself.
    std::vector<QByteArray> encoded;
    encoded.reserve(arguments.size() + 1);
    encoded.push_back(path);
    for (const QString &argument : arguments)
        encoded.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (QByteArray &a : encoded)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    SpawnAttributes attributes;
    pid_t pid = 0;
    const int result = ::posix_spawn(&pid, path.constData(), &files.actions, &attributes.attr,
                                     argv.data(), environ);
    ::close(output);
    if (result != 0)
        return fail(QString::fromLocal8Bit(std::strerror(result)));

    child->pid = pid;
    child->clock = m_clock;
    child->started = m_clock();
    // With polling on, no process descriptor is even tried.
    child->descriptor = m_polling ? -1 : openProcessDescriptor(pid);
    Child *raw = child.get();
    if (child->descriptor >= 0) {
        child->notifier = new QSocketNotifier(child->descriptor, QSocketNotifier::Read);
        // raw stays valid for this connection because the notifier is deleted together with its
        // Child.
        connect(child->notifier, &QSocketNotifier::activated, this, [this, raw] { reap(raw); });
    } else {
        if (!m_poll) {
            m_poll = new QTimer(this);
            m_poll->setInterval(200);
            connect(m_poll, &QTimer::timeout, this, &ProgramWatch::pollAll);
        }
        // One timer serves every polled child; start() on a running timer restarts its interval.
        m_poll->start();
    }
    m_children.push_back(std::move(child));
    return pid;
}

void ProgramWatch::removeLeftovers()
{
    // The pattern matches the names start() creates; only files older than a minute go, so a
    // running watch's files are left alone.
    Files::removeOldFiles(QDir::tempPath(),
                          QRegularExpression(QLatin1String(kOutputPrefix) + QStringLiteral("[A-Za-z0-9]{6}")),
                          std::chrono::minutes(1));
}

void ProgramWatch::pollAll()
{
    // Collected first because reap() erases from m_children, which would break a loop over it.
    std::vector<Child *> polled;
    for (const auto &child : m_children)
        if (child->descriptor < 0)
            polled.push_back(child.get());
    for (Child *child : polled)
        reap(child);
    // The timer stops once no polled child remains; children watched by descriptor never keep it
    // running.
    if (m_poll && std::none_of(m_children.begin(), m_children.end(),
                               [](const auto &c) { return c->descriptor < 0; }))
        m_poll->stop();
}

void ProgramWatch::reap(Child *child)
{
    siginfo_t info;
    std::memset(&info, 0, sizeof info);
    // With WNOHANG a child that has not ended leaves si_pid at 0, which is why info was zeroed. A
    // failing waitid() also returns here, and the child stays in the list.
    if (::waitid(P_PID, id_t(child->pid), &info, WEXITED | WNOHANG) != 0 || info.si_pid == 0)
        return; // still running

    const std::chrono::milliseconds ran = child->age();
    // With the default grace of 10000 ms, a run of 2500 ms is early and one of 12000 ms is not.
    const bool early = ran.count() < m_graceMs;
    EarlyEnd end;
    end.pid = child->pid;
    // For killed or dumped children si_status holds the signal's number; otherwise it holds the
    // exit status.
    end.bySignal = info.si_code == CLD_KILLED || info.si_code == CLD_DUMPED;
    end.status = info.si_status;
    const bool failed = end.bySignal || end.status != 0;
    if (early && failed)
        end.output = lastLines(child->outputFile);

    // Forget the child before telling anyone: a message box opened by a receiver runs events.
    const auto it = std::find_if(m_children.begin(), m_children.end(),
                                 [child](const auto &c) { return c.get() == child; });
    std::unique_ptr<Child> owned = std::move(*it);
    m_children.erase(it);
    owned.reset();

    if (early && failed)
        Q_EMIT endedEarly(end);
    // Emitted for every reaped program, after endedEarly() when that one fires too.
    Q_EMIT ended(end.pid, Ending{end.bySignal, end.status, ran, early && failed});
}

QString describeEnd(const ProgramWatch::EarlyEnd &end)
{
    return end.bySignal ? describeSignal(end.status) : QStringLiteral("exit status %1").arg(end.status);
}

QString describeSignal(int signal)
{
    const QString name = signalName(signal);
    return name.isEmpty() ? QStringLiteral("signal %1").arg(signal)
                          : QStringLiteral("signal %1 (%2)").arg(signal).arg(name);
}

QString signalName(int signal)
{
    // strsignal() may return null, and the name then stays empty.
    const char *name = ::strsignal(signal);
    return name ? QString::fromLocal8Bit(name) : QString();
}
