#pragma once
// The About box: the version and four lines of the chosen language.

#include <QString>

struct AppVersion;
struct DialogContext;
struct LanguageTexts;
class QWidget;

// "Kelpa 2600 <version>" and String47 to String50, one per line, with CR LF between them.
QString aboutText(const AppVersion &version, const LanguageTexts &texts);

// Shows the About box over `owner`, titled String12 as it stands (access-key marker and all).
void showAboutBox(QWidget *owner, const DialogContext &context);
