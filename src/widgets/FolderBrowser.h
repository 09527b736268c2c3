#pragma once
// Picks a folder. Tests replace it with a scripted one.

#include <QString>

class QWidget;

class FolderBrowser
{
public:
    virtual ~FolderBrowser() = default;

    // Longest path the browser hands back; a longer choice counts as a cancel.
    static constexpr int MaxPath = 259;

    // Returns the chosen folder, or empty text when the user cancelled.
    virtual QString browse(QWidget *owner, const QString &title) = 0;
};

// Qt's folder dialog, folders only.
class QtFolderBrowser final : public FolderBrowser
{
public:
    QString browse(QWidget *owner, const QString &title) override;
};
