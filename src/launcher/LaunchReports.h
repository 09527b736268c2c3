#pragma once
// The window's voice for a GameLaunch: what the launch signals is worded from the language's
// slots and shown in message boxes titled "Kelpa 2600" over `owner`. Options a release cannot
// honour are told once per run for each set, in the captions of the current language.

#include "launch/LaunchFailure.h"
#include "z26/OptionString.h"

#include <QObject>
#include <QSet>

class GameLaunch;
class Prompts;
class QWidget;
struct LanguageTexts;

class LaunchReports : public QObject
{
    Q_OBJECT
public:
    LaunchReports(GameLaunch &launch, Prompts &prompts, QWidget *owner, const LanguageTexts &texts);

    // The title of the launcher's own message boxes.
    static QString title();
    static QString failureText(const LaunchFailure &failure, const LanguageTexts &texts);
    static QString endedEarlyText(bool bySignal, int status, const QString &commandLine,
                                  const QString &output, const LanguageTexts &texts);

private:
    void showFailure(const QString &text);
    void showUnhonoured(const QString &release, const QList<OptionPiece::Meaning> &meanings,
                        const QList<OptionPiece> &options);

    Prompts &m_prompts;
    QWidget *m_owner;
    const LanguageTexts &m_texts;
    QSet<QString> m_reportedUnhonoured;
};
