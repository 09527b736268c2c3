#include "about/ProductSite.h"

#include "dialogs/DialogContext.h"
#include "localisation/LanguageTexts.h"
#include "platform/Process.h"
#include "widgets/Prompts.h"
#include "platform/Shell.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The browser is whatever opens this file. It is made in a folder of our own for each call,
// so nobody else can plant or swap it, and the folder goes with it when the lookup is done.
QString browserForHtmlFiles()
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return QString();
    const QString placeholder = folder.filePath(QStringLiteral("temphtm.HTM"));
    QFile file(placeholder);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    const QByteArray line = "\"<HTML> <\\HTML>\"\r\n";
    const bool written = file.write(line) == line.size();
    file.close();
    return written ? Shell::findExecutable(placeholder) : QString();
}

} // namespace

void OpenProductSite(QWidget *owner, const DialogContext &context)
{
    const QString browser = browserForHtmlFiles();
    if (browser.isEmpty()) {
        context.prompts.message(owner, context.texts.String90,
                                context.texts.String91, PromptIcon::Exclamation,
                                PromptButtons::Ok);
        return;
    }
    if (!Process::startDetached(browser, {productWebAddress()})) {
        context.prompts.message(owner, context.texts.String92,
                                context.texts.String93, PromptIcon::Exclamation,
                                PromptButtons::Ok);
    }
}
