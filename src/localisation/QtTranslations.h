#pragma once
// Qt's own texts (the standard buttons of message boxes, the file and folder dialogs, the text
// boxes' context menus) in the language shown: Qt's translations of one locale, installed in
// the application for as long as this object holds them. Qt Core alone does this, so it lives
// beside the language files; the main window owns one and tells it each language's locale.

#include <QString>
#include <QTranslator>

class QtTranslations
{
public:
    QtTranslations() = default;
    ~QtTranslations();
    QtTranslations(const QtTranslations &) = delete;
    QtTranslations &operator=(const QtTranslations &) = delete;

    // Installs Qt's translations for `locale` ("pt_BR", "de"; the nearest one found, "pt" for
    // "pt_PT" when that is all there is), found where this Qt keeps them, in place of those
    // shown before. An empty or English locale, or one Qt has no translations for, leaves
    // Qt's texts English. True when translations are installed.
    bool show(const QString &locale);

    // The folder Qt's translations are read from.
    static QString folder();

private:
    void remove();

    QTranslator m_translator;
    bool m_installed = false;
};
