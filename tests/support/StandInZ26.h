#pragma once
// A stand-in for z26 that behaves like the real releases where it matters to the launcher: a
// shell script that records its arguments, working folder and process id, then
// - exits 1 at once, printing "File not found: <name>", when its ROM cannot be read;
// - on a switch its release does not know, exits 1 after a short pause (2.x shows a message
//   for a moment first) or, for a release that skips unknown switches, prints
//   "Ignoring parameter: -x" and goes on;
// - otherwise keeps running until it is ended; asked to quit (SIGTERM, as SDL reads the player
//   closing the game) it ends with status 0, but a 2.x or 3.x one ends by signal 11 when its
//   folder has no z26.gui, as the real ones do.
// Every stand-in still running is ended when the object goes (tests must leave nothing behind).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <csignal>
#include <sys/types.h>

struct StandInRelease
{
    QByteArray versionText;      // carried in the script's bytes, as a real executable does
    QByteArray refusedLetters;   // switch letters (case as typed) it stops on
    bool skipsUnknownSwitches = false;
    QByteArray ignoredLetters;   // with skipsUnknownSwitches: letters it ignores with a line
    bool crashesAtQuitWithoutSwitchFile = false; // 2.x, 3.x: signal 11 at quit without z26.gui
};

namespace standin {

// Knows every switch the launcher can send; no version text.
inline StandInRelease anyRelease() { return {}; }
// A release that carries no version text the launcher knows, and stops on these letters.
inline StandInRelease unrecognisedRefusing(const QByteArray &letters) { return {{}, letters, false, {}}; }
// z26 2.16: stops on -J, -j, -k and -h.
inline StandInRelease release216() { return {"Version 2.16.00 -- http://www.whimsey.com/z26", "Jjkh", false, {}, true}; }
// z26 3.02: stops on -r.
inline StandInRelease release302() { return {"Version 3.02.01 -- http://www.whimsey.com/z26", "r", false, {}, true}; }

// z26 4.07: skips what it does not know, with a line on its output.
inline StandInRelease release407() { return {"4.07 -- http://www.whimsey.com/z26", {}, true, "Jjkh"}; }

} // namespace standin

class StandInZ26
{
public:
    // Writes `folder`/z26; `record` is the file its arguments go to, one a line (written
    // under a temporary name and renamed, so a reader never sees half of it). Its working
    // folder goes to `record`.cwd, its process ids to `record`.pids.
    StandInZ26(const QString &folder, const QString &record,
               const StandInRelease &release = standin::anyRelease(), bool executable = true)
        : m_record(record)
    {
        const QByteArray out = record.toUtf8();
        QByteArray script = "#!/bin/sh\n# " + release.versionText + "\n";
        // SIGTERM is the player quitting: z26 (through SDL) ends normally. Set first, so a
        // quit that comes early is still one.
        script += release.crashesAtQuitWithoutSwitchFile
            ? "trap 'kill $! 2>/dev/null; [ -e z26.gui ] && exit 0; trap - SEGV; kill -SEGV $$' TERM\n"
            : "trap 'kill $! 2>/dev/null; exit 0' TERM\n";
        // The ROM is read first, as z26 does: a test may remove it once the launch is seen.
        script +=
                            "echo $$ >> '" + out + ".pids'\n"
                            "rom=\n"
                            "for a in \"$@\"; do case \"$a\" in -*) ;; *) rom=\"$a\" ;; esac; done\n"
                            "if [ ! -r \"$rom\" ]; then echo \"File not found: $rom\"; exit 1; fi\n"
                            "pwd > '" + out + ".cwd'\n"
                            "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + out + ".part'\n"
                            "mv '" + out + ".part' '" + out + "'\n"
                            "for a in \"$@\"; do\n"
                            "  case \"$a\" in -*) ;; *) continue ;; esac\n"
                            "  letter=$(printf '%s' \"$a\" | cut -c2)\n";
        if (!release.refusedLetters.isEmpty())
            script += "  case '" + release.refusedLetters + "' in *\"$letter\"*) sleep 0.3; exit 1 ;; esac\n";
        if (release.skipsUnknownSwitches && !release.ignoredLetters.isEmpty())
            script += "  case '" + release.ignoredLetters
                      + "' in *\"$letter\"*) printf 'Ignoring parameter: %s\\n\\n' \"$a\" ;; esac\n";
        script += "done\n";
        script += "sleep 600 &\n"
                  "wait\n";
        const QString path = folder + QStringLiteral("/z26");
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(script);
        file.close();
        file.setPermissions(executable ? QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                       : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    ~StandInZ26() { endAll(); }

    // The process ids of every stand-in started so far.
    QList<pid_t> pids() const
    {
        QFile file(m_record + QStringLiteral(".pids"));
        QList<pid_t> found;
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray &line : file.readAll().split('\n'))
                if (!line.trimmed().isEmpty())
                    found.append(pid_t(line.trimmed().toLong()));
        return found;
    }
    // Alive, not merely not yet reaped: a zombie (state Z in /proc) has ended.
    static bool isRunning(pid_t pid)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        const qsizetype afterName = line.lastIndexOf(')');
        if (afterName < 0 || afterName + 2 >= line.size())
            return false;
        const char state = line.at(afterName + 2);
        return state != 'Z' && state != 'X' && state != 'x';
    }
    void endAll() const
    {
        for (pid_t pid : pids()) {
            // Its own session, so its group: the shell and the sleep it waits for.
            ::kill(-pid, SIGKILL);
            ::kill(pid, SIGKILL);
        }
    }
    QString workingFolder() const
    {
        QFile file(m_record + QStringLiteral(".cwd"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
    }

private:
    QString m_record;
};
