/*
 * Starts outside programs from an argument list. startDetached hands a program off with all three
 * standard streams on the null device. WatchedProcess keeps at most one current QProcess and turns
 * its end into one Outcome for the stored callback. start replaces any earlier process, whose
 * signals no longer reach this object; stop, also run by the destructor, kills the current one and
 * drops its callback.
 */
#include "platform/Process.h"

bool Process::startDetached(const QString &program, const QStringList &arguments, QString *error)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (process.startDetached())
        return true;
    if (error)
        *error = process.errorString();
    return false;
}

WatchedProcess::WatchedProcess(QObject *parent)
    : QObject(parent)
{
}

WatchedProcess::~WatchedProcess()
{
    stop();
}

void WatchedProcess::stop()
{
    QProcess *process = m_process;
    if (!process)
        return;
    // Both are cleared before anything else, so no finish of this process can find it current or
    // call its callback.
    m_process = nullptr;
    m_done = nullptr;
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        // Waits at most five seconds for the killed program before the QProcess is deleted.
        process->waitForFinished(5000);
    }
    delete process;
}

void WatchedProcess::start(const QString &program, const QStringList &arguments,
                           std::function<void(const Outcome &)> done)
{
    // The earlier process is cut off from this object, so its end reports nothing, and its
    // callback is replaced below.
    if (m_process) {
        m_process->disconnect(this);
        m_process->deleteLater();
    }
    m_done = std::move(done);
    m_process = new QProcess(this);
    QProcess *process = m_process;
    process->setProgram(program);
    process->setArguments(arguments);
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::MergedChannels);

    // A process that is no longer current is ignored. m_done is moved out before the call, so the
    // callback runs at most once and may itself call start.
    auto finish = [this, process](Outcome outcome) {
        if (process != m_process)
            return;
        outcome.output = QString::fromLocal8Bit(process->readAll());
        m_process = nullptr;
        process->deleteLater();
        if (auto done = std::move(m_done))
            done(outcome);
    };
    connect(process, &QProcess::errorOccurred, this, [process, finish](QProcess::ProcessError e) {
        // Only a failure to start ends the run here; other errors are left to finished.
        if (e == QProcess::FailedToStart)
            finish(Outcome{false, -1, false, {}, process->errorString()});
    });
    connect(process, &QProcess::finished, this,
            [process, finish](int exitCode, QProcess::ExitStatus status) {
                const bool crashed = status == QProcess::CrashExit;
                finish(Outcome{true, exitCode, crashed, {},
                               crashed ? process->errorString() : QString()});
            });
    process->start();
}

bool WatchedProcess::isRunning() const
{
    return m_process && m_process->state() != QProcess::NotRunning;
}
