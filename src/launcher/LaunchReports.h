#pragma once
// The window's voice for a GameLaunch: what the launch signals is shown in message boxes
// titled "Kelpa 2600" over `owner`. Options a release cannot honour are told once per run
// for each set, in the captions of the current language.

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

private:
    void showFailure(const QString &text);
    void showUnhonoured(const QString &release, const QList<OptionPiece::Meaning> &meanings,
                        const QList<OptionPiece> &options);

    Prompts &m_prompts;
    QWidget *m_owner;
    const LanguageTexts &m_texts;
    QSet<QString> m_reportedUnhonoured;
};
