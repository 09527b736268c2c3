#pragma once
// Starts programs that outlive nothing of ours but are watched for their first seconds.
//
// Each program is started from an argument list (never through a shell) in its own session,
// with standard input on /dev/null and standard output and error in a private temporary file
// (not a pipe: a pipe breaks when the launcher closes, and a program that prints would then
// die of it). The watch is event-driven: nothing ever waits for a program.
//
// - A program that ends within the grace period with a non-zero status or by a signal is
//   reported once through endedEarly(), with the last lines it printed.
// - Every program is reaped when it ends, so none is left as a zombie while we run, and its
//   output file is removed then; ended() says how it ended and how long it ran.
// - Ages are the watch's clock: a steady clock unless set (tests set their own).
// - Destroying the watch never ends a program: it closes our side and removes the output
//   files (a program still writing to one is unharmed; the file is only unlinked).
//
// Several programs may run at once; each is watched on its own.

#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class QSocketNotifier;
class QTimer;

class ProgramWatch : public QObject
{
    Q_OBJECT
public:
    struct EarlyEnd
    {
        qint64 pid = 0;
        bool bySignal = false;
        int status = 0;          // the exit status, or the signal's number
        QString output;          // the last lines printed, trimmed; may be empty
    };

    // How any program ended.
    struct Ending
    {
        bool bySignal = false;
        int status = 0;                    // the exit status, or the signal's number
        std::chrono::milliseconds ran{0};  // from its start to its end, by the watch's clock
        bool early = false;                // reported through endedEarly() as well
    };

    // The time that ages are measured in; only differences between two readings count.
    using Clock = std::function<std::chrono::milliseconds()>;

    explicit ProgramWatch(QObject *parent = nullptr);
    ~ProgramWatch() override;

    // How long after its start an unsuccessful end is reported (10 s unless set).
    void setGracePeriod(int milliseconds) { m_graceMs = milliseconds; }
    // Watches by polling every 200 ms, as it must on kernels without process descriptors
    // (before Linux 5.3). For programs started from now on.
    void setPolling(bool on) { m_polling = on; }
    // Another clock for the programs started from now on.
    void setClock(Clock clock) { m_clock = std::move(clock); }

    // Starts `program` with `arguments` in `workingFolder`. Returns the process id, or 0 with
    // the reason in `error` when it could not be started.
    qint64 start(const QString &program, const QStringList &arguments,
                 const QString &workingFolder, QString *error = nullptr);

    // Removes output files that a watch of a killed launcher left in the temporary folder,
    // older than a minute (long past any watch).
    static void removeLeftovers();

    // Programs started here that have not ended yet.
    int runningCount() const { return int(m_children.size()); }

Q_SIGNALS:
    void endedEarly(const ProgramWatch::EarlyEnd &end);
    // Any end, early or not, after the program was reaped.
    void ended(qint64 pid, const ProgramWatch::Ending &ending);

private:
    struct Child;
    void reap(Child *child);
    void pollAll();

    std::vector<std::unique_ptr<Child>> m_children;
    QTimer *m_poll = nullptr; // only where the kernel offers no process descriptors
    int m_graceMs = 10000;
    bool m_polling = false;
    Clock m_clock;
};

// "signal 11 (Segmentation fault)" or "exit status 1".
QString describeEnd(const ProgramWatch::EarlyEnd &end);
// "signal 11 (Segmentation fault)", or "signal 11" when the system has no name for it.
QString describeSignal(int signal);
// The system's name of a signal ("Segmentation fault"); empty when it has none.
QString signalName(int signal);
