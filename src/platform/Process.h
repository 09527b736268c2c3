#pragma once
// Starting outside programs: always from an argument list, never through a shell, so no
// character of a file name can change what runs.

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>

namespace Process {

// Starts `program` on its own: it outlives the launcher, nothing waits for it, and its
// standard input, output and error are /dev/null. Returns false (with the reason in
// `error`) when it could not be started.
bool startDetached(const QString &program, const QStringList &arguments, QString *error = nullptr);

} // namespace Process

// Runs a program in the background without a terminal and reports once it has ended.
// Standard input is /dev/null (so it can never sit waiting on a question); what it prints
// is kept for the failure message.
class WatchedProcess : public QObject
{
    Q_OBJECT
public:
    struct Outcome
    {
        bool started = false;  // false: the program could not be started at all
        int exitCode = -1;     // meaningful when started and not crashed
        bool crashed = false;
        QString output;        // standard output and error, merged
        QString error;         // why it could not be started, or crashed
        bool succeeded() const { return started && !crashed && exitCode == 0; }
    };

    explicit WatchedProcess(QObject *parent = nullptr);
    ~WatchedProcess() override;

    // Starts the program; `done` runs on this thread once it has ended (or failed to start).
    void start(const QString &program, const QStringList &arguments,
               std::function<void(const Outcome &)> done);
    bool isRunning() const;
    // Ends a running program and waits for it; its callback never runs.
    void stop();

private:
    QProcess *m_process = nullptr;
    std::function<void(const Outcome &)> m_done;
};
