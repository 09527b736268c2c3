#include "about/ProductSite.h"
#include "support/TestProgramFolder.h"

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// A desktop of the test's own: empty XDG folders (no applications, no defaults, no MIME
// database but what the test adds) and a temporary folder of its own. GIO reads these folders
// once per process, so each case needs a fresh process; CTest runs every case alone.
class IsolatedDesktop
{
public:
    // The five folders are created before any variable points at them, so every variable names an
    // existing folder.
    IsolatedDesktop()
    {
        for (const char *name : {"data", "sysdata", "config", "sysconfig", "tmp"})
            QDir(m_root.path()).mkdir(QLatin1String(name));
        set("XDG_DATA_HOME", "data");
        set("XDG_DATA_DIRS", "sysdata");
        set("XDG_CONFIG_HOME", "config");
        set("XDG_CONFIG_DIRS", "sysconfig");
        set("TMPDIR", "tmp");
    }
    // Puts each variable back as it was. A variable saved as a null QByteArray was unset before,
    // so it is unset again rather than set to empty.
    ~IsolatedDesktop()
    {
        for (const auto &[name, value] : m_saved) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }

    // Returns true only on the first call in the process. std::exchange returns the old false and
    // stores true, so every later caller gets false.
    static bool firstInThisProcess()
    {
        static bool used = false;
        return !std::exchange(used, true);
    }

    QString path(const QString &relative) const { return m_root.filePath(relative); }

    // ".htm" files are HTML, as in every desktop's MIME database.
    void knowHtml() const { write("data/mime/globs2", "50:text/html:*.htm\n"); }

    // Makes `program` the default application for HTML files.
    void registerBrowser(const QString &program) const
    {
        // The Exec line hands over the address as %u, so the script receives it as a single
        // argument.
        write("data/applications/kelpa-test-browser.desktop",
              "[Desktop Entry]\nType=Application\nName=Stand-in browser\nExec=" + program.toUtf8()
                  + " %u\nMimeType=text/html;\n");
        // The mimeapps.list in the config home makes this entry the default for text/html.
        write("config/mimeapps.list",
              "[Default Applications]\ntext/html=kelpa-test-browser.desktop\n");
    }

    // A script that lists its argument count and arguments, one a line, in `argsFile`.
    QString writeStandIn(const QString &argsFile, const QByteArray &interpreter = "/bin/sh") const
    {
        const QByteArray args = QFile::encodeName(argsFile);
        // The script writes to a ".part" file and then renames it, so argsFile only ever appears
        // complete and waitForLines cannot read a half-written list. For one address it writes two
        // lines: "1" and the address.
        write("browser", "#!" + interpreter + "\nprintf '%s\\n' \"$#\" \"$@\" > '" + args
                             + ".part' && mv '" + args + ".part' '" + args + "'\n");
        const QString script = path(QStringLiteral("browser"));
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return script;
    }

    QStringList leftInTemp() const
    {
        return QDir(path(QStringLiteral("tmp"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    void set(const char *name, const char *relative)
    {
        // A variable that was unset is recorded as a default-constructed, null QByteArray, which
        // the destructor checks with isNull.
        m_saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
        qputenv(name, QFile::encodeName(path(QLatin1String(relative))));
    }
    void write(const char *relative, const QByteArray &content) const
    {
        const QString target = path(QLatin1String(relative));
        // The parent folders are made first. section(u'/', 0, -2) drops the last part, so
        // ".../data/mime/globs2" gives ".../data/mime".
        QDir().mkpath(target.section(u'/', 0, -2));
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << target.toStdString();
        f.write(content);
    }

    QTemporaryDir m_root;
    std::vector<std::pair<const char *, QByteArray>> m_saved;
};

// Skips later cases in the same process, since GIO would still see the desktop read by the first
// case.
#define NEED_FRESH_PROCESS()                                                                      \
    if (!IsolatedDesktop::firstInThisProcess())                                                  \
    GTEST_SKIP() << "GIO reads the desktop once per process; run this case alone (CTest does)"

void clickLabel(frmPri &window)
{
    QLabel *label = child<QLabel>(&window, "lblSite");
    ASSERT_NE(label, nullptr);
    // The press uses the label's centre in local coordinates and its screen position as the global
    // point. A press with the left button held, then a release with no button held, makes one full
    // click.
    const QPointF at = label->rect().center();
    const QPointF global = label->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(label, &press);
    QCoreApplication::sendEvent(label, &release);
}

// As from the keyboard: Tab reaches the link after the play button, Enter opens it.
void enterOnLabel(frmPri &window)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QWidget *play = child<QWidget>(&window, "cmdPlay");
    ASSERT_NE(play, nullptr);
    play->setFocus();
    // Tab from the play button must land on lblSite; the object-name assertion fails if the tab
    // order changes.
    QTest::keyClick(play, Qt::Key_Tab);
    QWidget *focused = window.focusWidget();
    ASSERT_NE(focused, nullptr);
    ASSERT_EQ(focused->objectName().toStdString(), "lblSite");
    QTest::keyClick(focused, Qt::Key_Return);
}

// As a screen reader does: the link's own press action.
void pressThroughScreenReader(frmPri &window)
{
    // The label must expose an action interface so that assistive technology can press it as a
    // link.
    QAccessibleInterface *link = QAccessible::queryAccessibleInterface(child<QWidget>(&window, "lblSite"));
    ASSERT_TRUE(link && link->actionInterface());
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

void triggerMenu(frmPri &window)
{
    QAction *entry = child<QAction>(&window, "mnuSite");
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isEnabled());
    entry->trigger();
}

// These are the four ways each test loops over, in this order, on one shown window.
const struct
{
    const char *name;
    void (*fire)(frmPri &);
} siteTriggers[] = {{"click on lblSite", clickLabel}, {"Enter on lblSite", enterOnLabel},
                      {"screen reader presses lblSite", pressThroughScreenReader}, {"mnuSite", triggerMenu}};

QStringList waitForLines(const QString &file)
{
    // Waits up to ten seconds for the browser's file, pumping events meanwhile so the launch can
    // proceed. A file that never appears gives an empty list, which fails the caller's comparison.
    const QDeadlineTimer deadline(10000);
    while (!QFile::exists(file) && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // SkipEmptyParts drops the piece after the final newline, so "1\naddr\n" gives two lines that
    // join as "1 addr".
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

void expectOneWarning(const ScriptedPrompts &prompts, const char *text, const char *title)
{
    ASSERT_EQ(prompts.calls().size(), 1);
    const PromptCall &box = prompts.calls().first();
    EXPECT_EQ(box.text.toStdString(), text);
    EXPECT_EQ(box.title.toStdString(), title);
    EXPECT_EQ(box.icon, PromptIcon::Exclamation);
    EXPECT_EQ(box.buttons, PromptButtons::Ok);
}

} // namespace

// The HTML type is known but no application handles it. Each trigger must give exactly one warning
// and leave nothing in the private temp folder.
TEST(ProductSite, WithNoBrowserRegisteredSaysSoOnceAndLeavesNothingBehind)
{
    NEED_FRESH_PROCESS();
    TestProgramFolder folder;
    IsolatedDesktop desktop;
    desktop.knowHtml();
    // Confirms that Qt's temp folder is the isolated one; otherwise leftInTemp would look in the
    // wrong place.
    ASSERT_EQ(QDir::tempPath(), desktop.path(QStringLiteral("tmp")));
    auto window = folder.openMainWindow();
    window->show();

    for (const auto &trigger : siteTriggers) {
        SCOPED_TRACE(trigger.name);
        folder.prompts.clearCalls();
        trigger.fire(*window);
        expectOneWarning(folder.prompts, "No web browser was found to open the site.", "Browser not found");
        // Any leftover entry names show up here; an empty string means the attempt left no
        // temporary file behind.
        EXPECT_EQ(desktop.leftInTemp().join(u' ').toStdString(), "");
    }
}

TEST(ProductSite, StartsTheRegisteredBrowserWithTheAddressAsItsArgument)
{
    NEED_FRESH_PROCESS();
    TestProgramFolder folder;
    IsolatedDesktop desktop;
    desktop.knowHtml();
    const QString argsFile = desktop.path(QStringLiteral("args"));
    desktop.registerBrowser(desktop.writeStandIn(argsFile));
    auto window = folder.openMainWindow();
    window->show();

    for (const auto &trigger : siteTriggers) {
        SCOPED_TRACE(trigger.name);
        // Removing the previous trigger's file makes waitForLines wait for this trigger's own
        // launch.
        QFile::remove(argsFile);
        folder.prompts.clearCalls();
        trigger.fire(*window);
        // "1 " followed by the address means one argument: the address, passed unchanged.
        EXPECT_EQ(waitForLines(argsFile).join(u' ').toStdString(),
                  "1 " + productWebAddress().toStdString());
        EXPECT_TRUE(folder.prompts.calls().isEmpty());
        EXPECT_EQ(desktop.leftInTemp().join(u' ').toStdString(), "");
    }
}

TEST(ProductSite, ABrowserThatCannotStartIsReported)
{
    NEED_FRESH_PROCESS();
    TestProgramFolder folder;
    IsolatedDesktop desktop;
    desktop.knowHtml();
    // Registered and executable, but its interpreter does not exist: the start itself fails.
    desktop.registerBrowser(desktop.writeStandIn(desktop.path(QStringLiteral("args")),
                                                 "/nonexistent/interpreter"));
    auto window = folder.openMainWindow();
    window->show();

    for (const auto &trigger : siteTriggers) {
        SCOPED_TRACE(trigger.name);
        folder.prompts.clearCalls();
        trigger.fire(*window);
        // The script exists and is registered, but its interpreter is missing, so each trigger
        // gets a different warning from the no-browser case.
        expectOneWarning(folder.prompts, "The site could not be opened.", "Site not opened");
        EXPECT_EQ(desktop.leftInTemp().join(u' ').toStdString(), "");
    }
}
