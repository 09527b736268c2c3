// Saving the settings from the option dialogs and at exit: every table finds its controls, a
// save replaces the file once with the bytes the key-by-key writes would give, and a file that
// cannot take the save keeps its bytes and the user is told.

#include "dialogs/SettingBinding.h"
#include "dialogs/frmControles.h"
#include "dialogs/frmDir.h"
#include "dialogs/frmVideo.h"
#include "platform/Profile.h"
#include "support/DialogRig.h"
#include "support/TestBytes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <iostream>

#include <sys/inotify.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// Settings text with CRLF line ends and three sections, used as the starting file. The failed-save
// test compares the file back to these exact bytes.
const QByteArray kSaveSettings = "[General]\r\nRomDir=/roms\r\nZ26Dir=/z26\r\nLanguage=English\r\n"
                             "[Controlers]\r\nReverseJoystick=0\r\nMousePaddleId=2\r\n"
                             "[Video]\r\nFPS=60\r\nMode=3\r\nColorPalete=1\r\n";

// Names the three option dialogs that makeDialog can build. The tests loop over all of them.
enum class Dialog { Dir, Controles, Video };

std::unique_ptr<OptionDialog> makeDialog(Dialog which, const DialogContext &context)
{
    switch (which) {
    case Dialog::Dir: return std::make_unique<frmDir>(context);
    case Dialog::Controles: return std::make_unique<frmControles>(context);
    case Dialog::Video: return std::make_unique<frmVideo>(context);
    }
    // Reached only for a value outside the three enumerators.
    return nullptr;
}

// Changes every control a table binds, as a user would, so that each key gets a new value.
void changeEveryBoundControl(OptionDialog &dialog)
{
    for (const SettingBinding &row : dialog.bindings()) {
        QWidget *w = dialog.findChild<QWidget *>(QLatin1String(row.control));
        // A control that is absent or disabled is passed over, so its key keeps the value it
        // loaded with.
        if (!w || !w->isEnabled())
            continue;
        // Each kind of control gets its own change. A check box toggles. A list moves to the next
        // item and wraps, e.g. index 2 of 3 goes to (2+1)%3 = 0, and qMax keeps the modulus at
        // least 1 for an empty list. A text box gets a "9" appended. A scroll bar steps up by one,
        // or jumps to its minimum when at its maximum. A one-item list keeps its index.
        if (auto *box = qobject_cast<QCheckBox *>(w))
            box->click();
        else if (auto *list = qobject_cast<QComboBox *>(w))
            list->setCurrentIndex((list->currentIndex() + 1) % qMax(1, list->count()));
        else if (auto *text = qobject_cast<QLineEdit *>(w))
            text->setText(text->text() + QStringLiteral("9"));
        else if (auto *bar = qobject_cast<QScrollBar *>(w))
            bar->setValue(bar->value() == bar->maximum() ? bar->minimum() : bar->value() + 1);
    }
}

// Counts the times a file named `name` is moved into `folder` (an atomic replacement) while
// `action` runs.
int replacementsDuring(const QString &folder, const QString &name, const std::function<void()> &action)
{
    // Non-blocking, so the read loop below ends once the queued events are drained instead of
    // waiting for more.
    const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // Only IN_MOVED_TO is watched, so a rename into the folder counts and a write in place does
    // not. A save that rewrote the file directly would give 0.
    const int watch = inotify_add_watch(fd, folder.toLocal8Bit().constData(), IN_MOVED_TO);
    // The action runs to its end before anything is read; its events wait in the inotify queue.
    action();
    int count = 0;
    // Aligned for inotify_event so that the casts below read whole headers.
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
        // Each record is a header followed by `len` bytes of name, so the next record starts
        // sizeof(inotify_event) + len bytes further on.
        for (char *p = buffer; p < buffer + got;) {
            const auto *event = reinterpret_cast<const inotify_event *>(p);
            // A record with a zero len carries no name and is not counted.
            if (event->len && QString::fromLocal8Bit(event->name) == name)
                ++count;
            p += sizeof(inotify_event) + event->len;
        }
    }
    inotify_rm_watch(fd, watch);
    close(fd);
    return count;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that is missing or cannot be opened gives an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool chattr(const char *flag, const QString &path)
{
    // True only when the chattr command ran and exited with status 0. QProcess::execute gives -2
    // when the program cannot be started and -1 when it crashes.
    return QProcess::execute(QStringLiteral("chattr"), {QLatin1String(flag), path}) == 0;
}

} // namespace

TEST(SettingsSave, EveryTableFindsItsControls)
{
    TestProgramFolder folder;
    folder.writeSettings(kSaveSettings);
    DialogRig rig(folder);
    // The object name streamed on failure tells which of the three dialogs has controls its table
    // does not reach.
    for (Dialog which : {Dialog::Dir, Dialog::Controles, Dialog::Video}) {
        const auto dialog = makeDialog(which, rig.context());
        EXPECT_EQ(dialog->unboundControls(), QStringList()) << dialog->objectName().toStdString();
    }
    // The main window's own table is checked the same way.
    EXPECT_EQ(folder.openMainWindow()->unboundControls(), QStringList());
}

TEST(SettingsSave, ARowWithoutItsControlIsNamedAndPassedOver)
{
    QWidget window;
    auto *box = new QCheckBox(&window);
    box->setObjectName(QStringLiteral("chkThere"));
    auto *text = new QLineEdit(&window);
    text->setObjectName(QStringLiteral("txtThere"));
    // Of the four rows, the first and last match their controls. "chkGone" has no widget, and the
    // third row names a line edit for a Check row.
    const SettingBinding table[] = {
        {"chkThere", &IniSettings::iniVsync, SettingBinding::Check},
        {"chkGone", &IniSettings::iniShowFPS, SettingBinding::Check},
        {"txtThere", &IniSettings::iniFullScreen, SettingBinding::Check}, // a text box is no check box
        {"txtThere", &IniSettings::iniFPS, SettingBinding::Text},
    };
    // A row is reported when its control is missing or is not of the row's kind. "txtThere" is
    // named once, for the Check row only, since the Text row matches.
    EXPECT_EQ(missingControls(&window, table), (QStringList{"chkGone", "txtThere"}));

    IniSettings record;
    record.iniVsync = QStringLiteral("1");
    record.iniFPS = QStringLiteral("50");
    // Only the matching rows load: iniVsync "1" ticks the box and iniFPS fills the text. The two
    // unusable rows are passed over.
    loadBoundControls(&window, table, record);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(text->text(), QStringLiteral("50"));
    // boundWrites gives one write per usable row, in table order, so two writes for the four rows.
    const QList<SettingWrite> writes = boundWrites(&window, table);
    ASSERT_EQ(writes.size(), 2);
    EXPECT_EQ(writes[0].field, &IniSettings::iniVsync);
    EXPECT_EQ(writes[1].field, &IniSettings::iniFPS);
}

// OK writes every key of the dialog in one replacement of the file, and the bytes are those
// the key-by-key writes of the same values give, on 8-bit and UTF-16 files.
TEST(SettingsSave, OkReplacesTheFileOnceWithTheKeyByKeyBytes)
{
    // The same text in three encodings. The bool passed to testbytes::utf16 picks the byte order,
    // as the labels show.
    const struct { const char *what; QByteArray bytes; } files[] = {
        {"8-bit, CRLF", kSaveSettings},
        {"UTF-16 LE", testbytes::utf16(QString::fromLatin1(kSaveSettings), false)},
        {"UTF-16 BE", testbytes::utf16(QString::fromLatin1(kSaveSettings), true)},
    };
    for (const auto &file : files) {
        for (Dialog which : {Dialog::Dir, Dialog::Controles, Dialog::Video}) {
            // A fresh folder for each encoding and dialog, so no earlier save is in the file.
            TestProgramFolder folder;
            folder.writeSettings(file.bytes);
            DialogRig rig(folder);
            const auto dialog = makeDialog(which, rig.context());
            SCOPED_TRACE(std::string(file.what) + " " + dialog->objectName().toStdString());
            dialog->show();
            changeEveryBoundControl(*dialog);

            // The same values, written one key at a time on a copy.
            const QString copy = folder.file(QStringLiteral("copy.ini"));
            // The copy starts from the same bytes as the settings file, so both begin with the
            // same encoding and line ends.
            folder.write(QStringLiteral("copy.ini"), file.bytes);
            // The writes are taken after the controls changed, so the copy gets the values OK is
            // about to save.
            for (const SettingWrite &write : boundWrites(dialog.get(), dialog->bindings())) {
                // settingKeyOf maps the record member to the section and key it is stored under.
                const SettingKey &k = settingKeyOf(write.field);
                Profile::writeString(copy, QLatin1String(k.section), QLatin1String(k.key), write.text);
            }

            // Counts the renames onto kelpa2600.ini that the click causes.
            const int replaced = replacementsDuring(folder.path(), QStringLiteral("kelpa2600.ini"), [&] {
                dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
            });
            // Exactly one replacement, so all keys of the dialog land in one save rather than one
            // per key.
            EXPECT_EQ(replaced, 1);
            EXPECT_EQ(folder.readSettings(), fileBytes(copy));
            // Keeps the test from passing when nothing changed the file.
            EXPECT_NE(folder.readSettings(), file.bytes);
            // A save that succeeds asks nothing of the user.
            EXPECT_TRUE(folder.prompts.calls().isEmpty());
        }
    }
}

TEST(SettingsSave, ExitWritesReplaceTheFileOnce)
{
    TestProgramFolder folder;
    folder.writeSettings(kSaveSettings);
    auto w = folder.openMainWindow();
    w->show();
    // Closing the main window writes its keys, and the count requires all of them in one
    // replacement.
    EXPECT_EQ(replacementsDuring(folder.path(), QStringLiteral("kelpa2600.ini"), [&] { w->close(); }), 1);
    // The exit keys are written together and keep the file's CRLF line ends.
    EXPECT_TRUE(folder.readSettings().contains("DificultyP1=0\r\nDificultyP2=0\r\nLastGame=\r\n"))
        << folder.readSettings().toStdString();
}

// A file that cannot take the save keeps its bytes, and the user gets one message naming it.
namespace {

// The settings file moved onto a small tmpfs that is then filled, with a link in its place
// (a save writes beside the link's target). Needs the right to mount.
QString saveFullDisk()
{
    // The process id in the name keeps runs in parallel from sharing a mount point.
    return QDir::tempPath() + QStringLiteral("/kelpa-save-full-disk-%1").arg(::getpid());
}

bool putOnFullDisk(const QString &file)
{
    const QString disk = saveFullDisk();
    QDir().mkpath(disk);
    // Mounting needs privilege. Without it, the reason is printed, the folder removed and false
    // returned, so the case is skipped.
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k,mode=0777") != 0) {
        std::cout << "cannot mount a tmpfs (" << std::strerror(errno) << ")\n";
        QDir().rmdir(disk);
        return false;
    }
    const QString moved = disk + QStringLiteral("/kelpa2600.ini");
    // The file is copied onto the tmpfs and replaced by a symbolic link to that copy, so a save
    // through the link lands on the small disk.
    if (!QFile::copy(file, moved) || !QFile::remove(file) || !QFile::link(moved, file))
        return false;
    QFile filler(disk + QStringLiteral("/filler"));
    // Unbuffered, so each write reaches the tmpfs at once and a short write shows as soon as the
    // disk is full.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray page(4096, 'f');
    // Writes 4096-byte pages until one is written short, which leaves the tmpfs no room for a save
    // beside the file.
    while (filler.write(page) == page.size()) {
    }
    return true;
}

void takeOffFullDisk(const QString &file)
{
    const QString disk = saveFullDisk();
    // Removes the link and copies the tmpfs file back as a plain file, so the checks read what the
    // failed save left there. The unmount then uses MNT_DETACH, which detaches the tmpfs even
    // while it is busy.
    QFile::remove(file);
    QFile::copy(disk + QStringLiteral("/kelpa2600.ini"), file);
    ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH);
    QDir().rmdir(disk);
}

} // namespace

TEST(SettingsSave, AFileThatCannotBeWrittenIsToldAndKept)
{
    const struct
    {
        const char *what;
        std::function<bool(const QString &)> lock;   // false: cannot be set up here
        std::function<void(const QString &)> unlock;
    } cases[] = {
        {"read-only file",
         [](const QString &f) { return QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::ReadGroup); },
         [](const QString &f) { QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner); }},
        {"immutable file", [](const QString &f) { return chattr("+i", f); },
         [](const QString &f) { chattr("-i", f); }},
        {"full disk", [](const QString &f) { return putOnFullDisk(f); }, [](const QString &f) { takeOffFullDisk(f); }},
    };
    // Each way of blocking the save is tried twice: once at exit and once from the video dialog's
    // OK.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (bool atExit : {false, true}) {
            SCOPED_TRACE(atExit ? "exit" : "video dialog OK");
            TestProgramFolder folder;
            folder.writeSettings(kSaveSettings);
            const QString file = folder.settingsFile();
            // Each pass fills only the window, or only the rig and the dialog. All three are
            // declared in the loop, so each pass ends with them destroyed.
            std::unique_ptr<frmPri> window;
            std::unique_ptr<DialogRig> rig;
            std::unique_ptr<OptionDialog> dialog;
            if (atExit) {
                window = folder.openMainWindow();
                window->show();
            } else {
                rig = std::make_unique<DialogRig>(folder);
                dialog = makeDialog(Dialog::Video, rig->context());
                dialog->show();
                changeEveryBoundControl(*dialog);
            }
            // The lock comes after the window or dialog has loaded the settings, so only the save
            // meets it. A lock that cannot be set up skips the pass.
            if (!c.lock(file)) {
                std::cout << "skipped: " << c.what << " cannot be set up on this file system\n";
                continue;
            }
            if (atExit)
                window->close();
            else
                dialog->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
            // Unlocked before reading, so the file can be read and, for the full disk, copied
            // back.
            c.unlock(file);

            EXPECT_EQ(folder.readSettings(), kSaveSettings);
            // One message, no more, for a failed save.
            ASSERT_EQ(folder.prompts.calls().size(), 1);
            const PromptCall call = folder.prompts.calls().first();
            // The message begins with the sentence naming the file, followed by a blank line.
            EXPECT_TRUE(call.text.startsWith(QStringLiteral("The settings could not be saved to %1.\n\n").arg(file)))
                << call.text.toStdString();
            // The message must go on past that sentence, so some further text follows it.
            EXPECT_GT(call.text.size(), QStringLiteral("The settings could not be saved to %1.\n\n").arg(file).size());
            EXPECT_EQ(call.title, QStringLiteral("Kelpa 2600"));
            EXPECT_EQ(call.icon, PromptIcon::Exclamation);
        }
    }
}
