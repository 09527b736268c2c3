// A language file edited with whatever editor was at hand: valid UTF-8, Windows-1252 and broken
// UTF-8 side by side. Each value is read on its own: valid UTF-8 as UTF-8, anything else as
// Windows-1252, so one bad value never spoils its neighbours and nothing is dropped.

#include "localisation/LanguageFile.h"
#include "unzip/UnzipTestSupport.h"

#include <QTemporaryDir>

TEST(LanguageFileBadBytes, EachValueDecodesOnItsOwn)
{
    struct Case
    {
        const char *what;
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {"valid UTF-8", "Op\xC3\xA7\xC3\xB5" "es", QStringLiteral(u"Opções")},
        {"Windows-1252", "Op\xE7\xF5" "es \x93x\x94 \x80", QStringLiteral(u"Opções “x” €")},
        {"UTF-8 and Windows-1252 mixed", "\xC3\xA7\xE7", QStringLiteral(u"Ã§ç")},
        {"cut-off sequence", "a\xC3", QStringLiteral(u"aÃ")},
        {"overlong slash", "\xC0\xAF", QStringLiteral(u"À¯")},
        {"encoded surrogate", "\xED\xA0\x80", QStringLiteral(u"í\x00A0\x20AC")},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", QStringLiteral(u"ô\x0090\x20AC\x20AC")},
        {"unassigned Windows-1252 bytes", "\x81\x8D\x8F\x90\x9D", QStringLiteral(u"\x0081\x008D\x008F\x0090\x009D")},
    };

    QTemporaryDir folder;
    QByteArray file = "[Language]\r\n";
    int n = 1;
    for (const Case &c : cases)
        file += "String" + QByteArray::number(n++).rightJustified(2, '0') + "=" + c.bytes + "\r\n";
    unziptest::writeFile(folder.filePath(QStringLiteral("language/Mixed.ini")), file);

    LanguageTexts texts;
    loadLanguageTexts(texts, folder.path(), QStringLiteral("Mixed"));
    n = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(texts.slot(n++), c.text);
    }
    EXPECT_EQ(texts.slot(n), QString());
}
