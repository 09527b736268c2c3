#pragma once
// The 59 text slots of the chosen language. Only the language loader writes them; every
// window reads them from the main window at the moment it shows a text.

#include <QString>
#include <array>

struct LanguageTexts
{
    QString String01;
    QString String02;
    QString String03;
    QString String04;
    QString String05;
    QString String06;
    QString String07;
    QString String08;
    QString String09;
    QString String10;
    QString String11;
    QString String12;
    QString String13;
    QString String14;
    QString String15;
    QString String16;
    QString String17;
    QString String18;
    QString String19;
    QString String20;
    QString String21;
    QString String22;
    QString String23;
    QString String24;
    QString String25;
    QString String26;
    QString String27;
    QString String28;
    QString String29;
    QString String30;
    QString String31;
    QString String32;
    QString String33;
    QString String34;
    QString String35;
    QString String36;
    QString String37;
    QString String38;
    QString String39;
    QString String40;
    QString String41;
    QString String42;
    QString String43;
    QString String44;
    QString String45;
    QString String46;
    QString String47;
    QString String48;
    QString String49;
    QString String50;
    QString String51;
    QString String52;
    QString String53;
    QString String54;
    QString String55;
    QString String56;
    QString String57;
    QString String58;
    QString String59;

    static constexpr int Count = 59;

    // Slot n (1 to 59), for code that walks all of them.
    QString &slot(int n);
    const QString &slot(int n) const;
};

extern const std::array<QString LanguageTexts::*, LanguageTexts::Count> LanguageSlots;
