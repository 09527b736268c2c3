// Every caption of the option dialogs and the main window shows whole in every shipped
// language: a label, a button or a frame title is as wide as its text, a caption starts and
// ends inside its frame, and no caption or control lies over another.

#include "dialogs/FittingCheckBox.h"
#include "dialogs/GamePropertiesDialog.h"
#include "dialogs/frmControles.h"
#include "dialogs/frmDir.h"
#include "dialogs/frmVideo.h"
#include "launcher/frmPri.h"

#include "support/DialogRig.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct CaptionedDialog
{
    const char *name;
    std::function<std::unique_ptr<OptionDialog>(const DialogContext &)> open;
};

template <typename Dialog>
CaptionedDialog captioned(const char *name)
{
    return {name, [](const DialogContext &context) { return std::make_unique<Dialog>(context); }};
}

const CaptionedDialog kCaptionedDialogs[] = {captioned<frmDir>("frmDir"), captioned<frmVideo>("frmVideo"),
                                             captioned<frmControles>("frmControles")};

// What a caption needs across, without its access-key mark.
int textWidth(const QWidget *widget, QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    return widget->fontMetrics().horizontalAdvance(text);
}

// The faults of one dialog as readable lines: captions cut short, parts outside their frame,
// and controls over each other.
QStringList layoutFaults(const QWidget *dialog)
{
    QStringList faults;
    const auto name = [](const QWidget *w) { return w->objectName(); };
    const auto shown = [dialog](const QWidget *w) {
        return w->isVisibleTo(dialog)
               && (qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w)
                   || qobject_cast<const QComboBox *>(w) || qobject_cast<const QLineEdit *>(w)
                   || qobject_cast<const QScrollBar *>(w));
    };
    for (const QWidget *w : dialog->findChildren<QWidget *>()) {
        if (!shown(w) && !(qobject_cast<const QGroupBox *>(w) && w->isVisibleTo(dialog)))
            continue;
        if (auto *label = qobject_cast<const QLabel *>(w); label && label->width() < label->sizeHint().width())
            faults << name(w) + QStringLiteral(" cuts \"") + label->text() + u'"';
        if (auto *button = qobject_cast<const QPushButton *>(w); button && button->width() < textWidth(w, button->text()) + 8)
            faults << name(w) + QStringLiteral(" cuts \"") + button->text() + u'"';
        if (auto *frame = qobject_cast<const QGroupBox *>(w); frame && frame->width() < textWidth(w, frame->title()))
            faults << name(w) + QStringLiteral(" cuts \"") + frame->title() + u'"';
        // A fitting box wraps what does not fit; any other box must be wide enough.
        if (auto *box = qobject_cast<const QCheckBox *>(w);
            box && !qobject_cast<const FittingCheckBox *>(w) && box->width() < box->sizeHint().width())
            faults << name(w) + QStringLiteral(" cuts \"") + box->text() + u'"';
        if (!QRect(QPoint(0, 0), w->parentWidget()->size()).contains(w->geometry()))
            faults << name(w) + QStringLiteral(" reaches out of ") + name(w->parentWidget());
    }
    // Siblings, frames aside; a number box and the bar that steps it form one control.
    const QList<QWidget *> all = dialog->findChildren<QWidget *>();
    for (qsizetype i = 0; i < all.size(); ++i) {
        for (qsizetype j = i + 1; j < all.size(); ++j) {
            const QWidget *a = all[i], *b = all[j];
            if (a->parentWidget() != b->parentWidget() || !shown(a) || !shown(b))
                continue;
            const bool stepped = (qobject_cast<const QLineEdit *>(a) && qobject_cast<const QScrollBar *>(b))
                                 || (qobject_cast<const QScrollBar *>(a) && qobject_cast<const QLineEdit *>(b));
            if (!stepped && a->geometry().intersects(b->geometry()))
                faults << name(a) + QStringLiteral(" lies over ") + name(b);
        }
    }
    return faults;
}

} // namespace

TEST(CaptionsFit, EveryOptionDialogShowsItsCaptionsWholeInEachShippedLanguage)
{
    TestProgramFolder folder;
    const QStringList languages = folder.languages();
    ASSERT_FALSE(languages.isEmpty());
    for (const QString &language : languages) {
        folder.writeSettings("[General]\nLanguage=" + language.toUtf8() + "\n");
        DialogRig rig(folder);
        for (const CaptionedDialog &kind : kCaptionedDialogs) {
            SCOPED_TRACE(language.toStdString() + " " + kind.name);
            const auto dialog = kind.open(rig.context());
            dialog->show();
            EXPECT_EQ(layoutFaults(dialog.get()).join(u'\n').toStdString(), "");
        }
    }
}

// The game properties dialog with its longest lines: every grey line under Automatic says
// something, the longest controller word among them.
TEST(CaptionsFit, TheGamePropertiesDialogShowsItsCaptionsWholeInEachShippedLanguage)
{
    TestProgramFolder folder;
    const QStringList languages = folder.languages();
    ASSERT_FALSE(languages.isEmpty());
    const Z26Release release{Z26Release::V402, 4, 7, {}};
    KnownGame known;
    known.tv = KnownGame::Tv::Pal60;
    known.tvFrom = KnownGame::From::FileName;
    known.romSize = 2048;
    known.romCrc = 0xf6347068; // z26 gives it driving controllers
    known.slot = QStringLiteral("a26_2k");
    for (const QString &language : languages) {
        folder.writeSettings("[General]\nLanguage=" + language.toUtf8() + "\n");
        DialogRig rig(folder);
        SCOPED_TRACE(language.toStdString());
        GamePropertiesDialog dialog({QStringLiteral("Indy 500 (PAL60)"), QStringLiteral("Indy 500 (1977) (PAL60).bin"), release,
                                     automaticProperties({}, release, known), GameProperties{}},
                                    rig.texts);
        dialog.show();
        EXPECT_EQ(layoutFaults(&dialog).join(u'\n').toStdString(), "");
    }
}

// The check finds what it looks for: a label cut short, a box out of its frame, two captions
// over each other.
TEST(CaptionsFit, TheCheckFindsCutAndCrowdedCaptions)
{
    QWidget dialog;
    dialog.resize(200, 100);
    auto *cut = new QLabel(QStringLiteral("A caption far too long"), &dialog);
    cut->setObjectName(QStringLiteral("cut"));
    cut->setGeometry(0, 0, 20, 15);
    auto *out = new QLineEdit(&dialog);
    out->setObjectName(QStringLiteral("out"));
    out->setGeometry(190, 50, 40, 20);
    auto *over = new QLabel(QStringLiteral("x"), &dialog);
    over->setObjectName(QStringLiteral("over"));
    over->setGeometry(5, 5, 30, 15);
    EXPECT_EQ(layoutFaults(&dialog),
              QStringList({"cut cuts \"A caption far too long\"", "out reaches out of ", "cut lies over over"}));
}

// The captions that touch the window's edge, as readable lines.
static QStringList edgeFaults(const QWidget *window)
{
    constexpr int margin = 1;
    const QRect inside = window->rect().adjusted(margin, margin, -margin, -margin);
    QStringList faults;
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        QString caption;
        if (auto *label = qobject_cast<const QLabel *>(w))
            caption = label->text();
        else if (auto *button = qobject_cast<const QAbstractButton *>(w))
            caption = button->text();
        if (caption.isEmpty() || !w->isVisibleTo(window))
            continue;
        const QRect place(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!inside.contains(place))
            faults << w->objectName() + QStringLiteral(" touches the edge with \"") + caption + u'"';
    }
    return faults;
}

// At the classic size and larger, the captions show whole and keep off the window's edge.
TEST(CaptionsFit, TheMainWindowShowsItsCaptionsWholeInEachShippedLanguage)
{
    TestProgramFolder folder;
    const QStringList languages = folder.languages();
    ASSERT_FALSE(languages.isEmpty());
    for (const QString &language : languages) {
        // The details pane turned off, so the window keeps the sizes it is given (its own
        // captions are checked with the pane shown in frmPri's tests).
        folder.writeSettings("[General]\nLanguage=" + language.toUtf8() + "\nShowDetails=0\n");
        const auto window = folder.openMainWindow();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        for (const QSize grown : {QSize(0, 0), QSize(1, 1), QSize(250, 0), QSize(0, 180), QSize(600, 400)}) {
            SCOPED_TRACE(language.toStdString() + " grown by " + std::to_string(grown.width()) + "x"
                         + std::to_string(grown.height()));
            window->resize(window->minimumSize() + grown);
            ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == window->minimumSize() + grown; }));
            EXPECT_EQ(layoutFaults(window.get()).join(u'\n').toStdString(), "");
            EXPECT_EQ(edgeFaults(window.get()).join(u'\n').toStdString(), "");
            // Every language's own name shows whole in the language list.
            const auto *list = window->findChild<QComboBox *>(QStringLiteral("cboLang"));
            EXPECT_GE(list->width(), list->sizeHint().width());
        }
    }
}

// The edge check finds a caption at the edge, and only a shown one.
TEST(CaptionsFit, TheEdgeCheckFindsACaptionAtTheEdge)
{
    QWidget window;
    window.resize(200, 100);
    auto *edge = new QLabel(QStringLiteral("At the edge"), &window);
    edge->setObjectName(QStringLiteral("edge"));
    edge->setGeometry(0, 40, 80, 15);
    auto *inside = new QLabel(QStringLiteral("Inside"), &window);
    inside->setGeometry(10, 10, 80, 15);
    auto *hidden = new QLabel(QStringLiteral("Hidden"), &window);
    hidden->setGeometry(190, 90, 80, 15);
    hidden->hide();
    EXPECT_EQ(edgeFaults(&window), QStringList({"edge touches the edge with \"At the edge\""}));
}
