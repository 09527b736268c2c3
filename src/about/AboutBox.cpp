/*
 * Builds the About text from the version and four localised lines, then shows it through the
 * context's prompts as an information box with a single Ok button.
 */
#include "about/AboutBox.h"

#include "dialogs/DialogContext.h"
#include "localisation/LanguageTexts.h"
#include "platform/AppInfo.h"
#include "widgets/Prompts.h"

QString aboutText(const AppVersion &version, const LanguageTexts &texts)
{
    // CR LF is written out here, so the line breaks do not depend on the platform.
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Kelpa 2600 ") + version.text() + crlf + texts.String47 + crlf
           + texts.String48 + crlf + texts.String49 + crlf + texts.String50;
}

void showAboutBox(QWidget *owner, const DialogContext &context)
{
    context.prompts.message(owner, aboutText(context.version, context.texts), context.texts.String12,
                            PromptIcon::Information, PromptButtons::Ok);
}
