#pragma once

#include <QString>

struct DialogContext;
class QWidget;

// The product's web address, shown by the site label and the site menu entry.
inline QString productWebAddress()
{
    return QStringLiteral("https://kelpa2600.sourceforge.io/");
}

// Opens the product's web page: the browser is the program the desktop runs for ".htm" files,
// started with the address as its argument. Failures are told through the context's prompts,
// over `owner`.
void OpenProductSite(QWidget *owner, const DialogContext &context);
