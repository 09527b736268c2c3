// Every caption of the option dialogs and the main window shows whole in every shipped
// language: a label, a button or a frame title is as wide as its text, a caption starts and
// ends inside its frame, and no caption or control lies over another.

#include "dialogs/FittingCheckBox.h"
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

TEST(CaptionsFit, TheMainWindowShowsItsCaptionsWholeInEachShippedLanguage)
{
    TestProgramFolder folder;
    const QStringList languages = folder.languages();
    for (const QString &language : languages) {
        SCOPED_TRACE(language.toStdString());
        folder.writeSettings("[General]\nLanguage=" + language.toUtf8() + "\n");
        const auto window = folder.openMainWindow();
        window->show();
        EXPECT_EQ(layoutFaults(window.get()).join(u'\n').toStdString(), "");
    }
}
