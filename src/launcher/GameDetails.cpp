/*
 * Fills the pane for one game: a picture above a bold title, lines of facts, and an optional
 * footnote at the foot, all placed by hand in `layOut`. `showGame` sets the game, and `refresh`
 * clears it, rebuilds the facts and asks `GamePictures` for a picture at the present box size. For
 * a game the catalog does not know, `refresh` also reads the file's CRC off the thread. Pictures
 * return through `takePicture`. `showFacts` runs again when the history changes, the language
 * changes, the CRC arrives or the catalog identifies the entry. After a resize the image is scaled
 * at once, and 150 ms after resizing stops a picture is asked for at the new size.
 */
#include "launcher/GameDetails.h"

#include "archive/Endings.h"
#include "games/GameCatalog.h"
#include "games/RomPrint.h"
#include "launch/StoredProperties.h"
#include "launcher/PlayHistory.h"
#include "launcher/PlayedWords.h"
#include "localisation/LanguageTexts.h"
#include "pictures/PictureNames.h"
#include "widgets/AccessibleNames.h"
#include "z26/OptionCaptions.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcDetails, "kelpa.details")

GameDetails::GameDetails(GameCatalog &catalog, GamePictures &pictures, const PlayHistory &history,
                         const LanguageTexts &texts, const QString &sevenZip, QWidget *parent)
    : QWidget(parent)
    , m_catalog(catalog)
    , m_pictures(pictures)
    , m_history(history)
    , m_texts(texts)
    , m_sevenZip(sevenZip)
{
    setObjectName(QStringLiteral("GameDetails"));
    // With one thread, reads for successive games run one after another, never side by side.
    m_pool.setMaxThreadCount(1);
    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("picGame"));
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lblDetailsTitle"));
    m_title->setWordWrap(true);
    // Bold alone: the family and size still come from the window.
    QFont bold;
    bold.setBold(true);
    m_title->setFont(bold);
    m_lines = new QLabel(this);
    m_lines->setObjectName(QStringLiteral("lblDetails"));
    m_lines->setWordWrap(true);
    m_lines->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text, so a title or file name holding markup characters shows as it is written.
    m_lines->setTextFormat(Qt::PlainText);
    m_title->setTextFormat(Qt::PlainText);
    for (QLabel *label : {m_title, m_lines}) {
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The pane's own menu, wherever it is opened.
        label->setContextMenuPolicy(Qt::NoContextMenu);
    }
    // Restarted on each layout that finds a new box size, so a drag asks for one picture only once
    // it pauses for 150 ms.
    m_boxSettles.setSingleShot(true);
    m_boxSettles.setInterval(150);
    connect(&m_boxSettles, &QTimer::timeout, this, &GameDetails::refreshPicture);
    m_forget = new QAction(this);
    m_forget->setObjectName(QStringLiteral("mnuForgetPlays"));
    m_forget->setEnabled(false);
    addAction(m_forget);
    // A right-click on the pane lists its actions, the forget entry among them.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_forget, &QAction::triggered, this, [this] {
        // Checked again at trigger time, since the plays may have gone since the entry was
        // enabled. The shown title goes with the request.
        const QList<GamePrint> prints = playedPrints();
        if (!prints.isEmpty() && m_history.summary(prints).count > 0)
            Q_EMIT forgetWanted(prints, m_title->text());
    });
    // The played line and the forget entry depend on the history.
    connect(&m_history, &PlayHistory::changed, this, &GameDetails::showFacts);
    m_footnote = new QLabel(this);
    m_footnote->setObjectName(QStringLiteral("lblDetailsFootnote"));
    m_footnote->setWordWrap(true);
    m_footnote->setTextFormat(Qt::PlainText);
    m_footnote->hide();

    connect(&m_pictures, &GamePictures::ready, this, &GameDetails::takePicture);
    // A newly identified entry has a title, facts and picture names it lacked, so the whole pane
    // is redone.
    connect(&m_catalog, &GameCatalog::identified, this, [this](const QStringList &entries) {
        if (entries.contains(m_entry))
            refresh();
    });
    retranslate();
}

namespace {

constexpr int kMargin = 6;
constexpr int kSpacing = 6;

} // namespace

int GameDetails::textHeight(int width) const
{
    // Room for a known game's lines even before one is shown, so the window that shows the pane
    // is made tall enough at once.
    const int title = std::max(m_title->fontMetrics().lineSpacing() * 2, m_title->heightForWidth(width));
    // For example, with a 16-pixel line spacing for both labels and short texts, this gives 32 + 6
    // + 160 = 198 pixels, plus the footnote's height and a spacing when the footnote shows.
    const int lines = std::max(m_lines->fontMetrics().lineSpacing() * 10, m_lines->heightForWidth(width));
    const int footnote = m_footnote->isHidden() ? 0 : kSpacing + m_footnote->heightForWidth(width);
    return title + kSpacing + lines + footnote;
}

QSize GameDetails::minimumSizeHint() const
{
    // The text is measured at the pane's present width, and never narrower than `kMinWidth`. A
    // wider pane wraps fewer lines, so its minimum height can drop.
    const int width = std::max(kMinWidth, this->width()) - 2 * kMargin;
    return QSize(kMinWidth, 2 * kMargin + kMinPictureHeight + kSpacing + textHeight(width));
}

QSize GameDetails::sizeHint() const
{
    // The pane asks for no more than its minimum; any room beyond that is what its parent gives
    // it.
    return minimumSizeHint();
}

void GameDetails::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void GameDetails::layOut()
{
    const int width = std::max(1, this->width() - 2 * kMargin);
    const int text = textHeight(width);
    // The picture: the pane's width, and the height the text leaves, up to half the window's.
    const int left = height() - 2 * kMargin - kSpacing - text;
    const int box = std::max(kMinPictureHeight, std::min(left, window()->height() / 2));
    m_wantedBox = QSize(width, box);
    int pictureHeight = box;
    if (!m_image.isNull()) {
        // Shown at once at the new size; asked for again at it once the size settles.
        const QSize fitted = m_image.size().scaled(m_wantedBox, Qt::KeepAspectRatio);
        const QSize shown = m_image.size().boundedTo(fitted.expandedTo(QSize(1, 1)));
        // Rescaled only when the size shown changes, not on every layout.
        if (m_picture->pixmap().size() != shown)
            m_picture->setPixmap(QPixmap::fromImage(shown == m_image.size() ? m_image
                                                                           : m_image.scaled(shown, Qt::KeepAspectRatio)));
        // The label is only as tall as the image, so the title follows right under it. With no
        // image, the placeholder text gets the whole box.
        pictureHeight = shown.height();
    }
    m_picture->setGeometry(kMargin, kMargin, width, pictureHeight);
    const int titleHeight = m_title->heightForWidth(width);
    m_title->setGeometry(kMargin, m_picture->geometry().bottom() + 1 + kSpacing, width, titleHeight);
    const int linesTop = m_title->geometry().bottom() + 1 + kSpacing;
    // The footnote at the pane's foot, the lines between.
    const int footnoteHeight = m_footnote->isHidden() ? 0 : m_footnote->heightForWidth(width);
    // The footnote sits at the pane's foot, unless the lines reach that far; it then goes just
    // below them.
    const int footnoteTop = std::max(linesTop + m_lines->heightForWidth(width) + kSpacing, height() - kMargin - footnoteHeight);
    m_footnote->setGeometry(kMargin, footnoteTop, width, footnoteHeight);
    m_lines->setGeometry(kMargin, linesTop, width,
                         std::max(m_lines->heightForWidth(width), (m_footnote->isHidden() ? height() - kMargin : footnoteTop - kSpacing) - linesTop));
    // `m_box` is the size last asked for. Only a shown pane with a game waits for the size to
    // settle before asking again.
    if (m_wantedBox != m_box && isVisible() && !m_entry.isEmpty())
        m_boxSettles.start();
    const int minimum = minimumSizeHint().height();
    // A different wrap of the text changes the minimum. `updateGeometry` and `minimumChanged` tell
    // the layout and any listener that the pane now needs other room.
    if (minimum != m_minimumHeight) {
        m_minimumHeight = minimum;
        updateGeometry();
        Q_EMIT minimumChanged();
    }
}

GameDetails::~GameDetails()
{
    // Any read still running finishes before the members it reports to are destroyed.
    m_crcJob.cancel();
    m_pool.waitForDone();
}

void GameDetails::showGame(const QString &folder, const QString &entry, const QStringList &played,
                           const QStringList &otherVersions, const QStringList &copies)
{
    // The same file again keeps its picture and its CRC, and only the parts that differ are
    // redone.
    if (folder == m_folder && entry == m_entry) {
        // A game row and its version start the same file; only what was played differs.
        if (played != m_played || copies != m_copies) {
            m_played = played;
            m_copies = copies;
            showFacts();
        }
        if (otherVersions != m_otherVersions) {
            m_otherVersions = otherVersions;
            // The other versions feed the picture's names, so they matter only while no picture
            // was found.
            if (!m_hasPicture)
                refreshPicture();
        }
        return;
    }
    m_folder = folder;
    m_entry = entry;
    m_played = played;
    m_otherVersions = otherVersions;
    m_copies = copies;
    refresh();
}

// The title a version's game goes by: its parent's.
static QString gameTitleOf(const GameInfo &info)
{
    // For example, a version with parent title "X" goes by "X", and a game without a parent goes
    // by its own title.
    return info.parentTitle.isEmpty() ? info.title : info.parentTitle;
}

void GameDetails::retranslate()
{
    AccessibleNames::setName(this, m_texts.String177);
    m_forget->setText(m_texts.String360);
    showFacts();
    // With a picture shown, its spoken name is built from the texts in `takePicture`, so the
    // picture is asked for again.
    if (m_entry.isEmpty() || !m_hasPicture) {
        m_picture->setText(m_texts.String159);
        AccessibleNames::setName(m_picture, m_texts.String159);
    } else {
        refresh();
    }
}

void GameDetails::setFootnote(const QString &text)
{
    m_footnote->setText(text);
    m_footnote->setVisible(!text.isEmpty());
    // Showing or hiding the footnote changes every height below the title.
    layOut();
}

void GameDetails::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // `refresh` does nothing while the pane is hidden, so showing it catches up with the game
    // chosen meanwhile.
    refresh();
}

void GameDetails::refresh()
{
    // The last game's read, CRC and print are dropped before the facts are shown, so they never
    // carry over to the next game.
    m_crcJob.cancel();
    m_crc.clear();
    m_romSize = 0;
    m_print.reset();
    showNoPicture();
    showFacts();
    if (!isVisible() || m_entry.isEmpty())
        return;
    refreshPicture();
    const GameInfo info = m_catalog.info(m_entry);
    // Only a game the catalog does not know needs its print read from the file.
    if (!info.isKnown()) {
        const QString path = m_folder + QLatin1Char('/') + m_entry;
        // The reading lambda takes the path and the 7-Zip path by value, since it runs away from
        // the pane. The second lambda receives the result.
        m_crcJob = OffThread::run(m_pool, this, [path, sevenZip = m_sevenZip] { return RomPrintReader(sevenZip).read(path); },
                                  [this](const RomPrint &print) {
                                      // Any other kind of result leaves the CRC empty, so no CRC
                                      // line shows.
                                      if (print.kind == RomPrint::Rom) {
                                          // Eight upper-case hex digits, with zeros in front, so
                                          // CRC 0x1a2b shows as 00001A2B.
                                          m_crc = QStringLiteral("%1").arg(print.crc, 8, 16, QLatin1Char('0')).toUpper();
                                          m_romSize = print.size;
                                          m_print = GamePrint::of(print);
                                          showFacts();
                                      }
                                  });
    }
}

void GameDetails::showNoPicture()
{
    m_hasPicture = false;
    m_image = QImage();
    m_picture->clear();
    m_picture->setFrameShape(QFrame::StyledPanel);
    m_picture->setText(m_texts.String159);
    AccessibleNames::setName(m_picture, m_texts.String159);
    layOut();
}

void GameDetails::refreshPicture()
{
    m_boxSettles.stop();
    if (!isVisible() || m_entry.isEmpty())
        return;
    // `layOut` runs first so `m_wantedBox` matches the present size. Recording it in `m_box` lets
    // a later layout tell whether the size has moved.
    layOut();
    m_box = m_wantedBox;
    const GameInfo info = m_catalog.info(m_entry);
    QStringList gameNames;
    // Only a known game passes game-wide names, built from its game title, its other versions with
    // their titles and this entry's own names. An unknown file passes none.
    if (info.isKnown()) {
        QList<std::pair<QString, QString>> others;
        for (const QString &other : std::as_const(m_otherVersions))
            others.append({other, m_catalog.info(other).title});
        gameNames = PictureNames::forItsGame(gameTitleOf(info), others, PictureNames::forGame(m_entry, info.title));
    }
    m_pictures.request(m_entry, info.title, m_box, gameNames);
}

void GameDetails::showFacts()
{
    // The forget entry stays disabled unless the history below shows plays.
    m_forget->setEnabled(false);
    if (m_entry.isEmpty()) {
        m_title->clear();
        m_lines->clear();
        return;
    }
    const LanguageTexts &t = m_texts;
    const GameInfo info = m_catalog.info(m_entry);
    const QFileInfo file(m_folder + QLatin1Char('/') + m_entry);
    QStringList lines;
    if (info.isKnown()) {
        m_title->setText(info.title);
        if (!info.publisher.isEmpty())
            lines << t.String160.arg(info.publisher);
        if (!info.year.isEmpty())
            lines << t.String161.arg(info.year);
        if (!info.tvSystem.isEmpty())
            lines << t.String162.arg(info.tvSystem);
        lines << t.String163.arg(controllersLine(t, info));
        QStringList cartridge;
        if (!info.cartridgeType().isEmpty())
            cartridge << info.cartridgeType();
        if (info.romSize > 0)
            cartridge << sizeText(t, info.romSize);
        if (!cartridge.isEmpty())
            lines << t.String164.arg(cartridge.join(QStringLiteral(", ")));
        lines << t.String165.arg(file.fileName());
    } else {
        // An unknown file goes by its file name, and its lines begin with its folder.
        m_title->setText(file.fileName());
    }
    // A long folder breaks after its separators rather than running out of the pane.
    lines << t.String166.arg(QDir::toNativeSeparators(file.absolutePath()).replace(QDir::separator(), QString(QDir::separator()) + QChar(0x200B)));
    if (file.isFile())
        lines << t.String167.arg(fileSizeText(file, info.romSize > 0 ? info.romSize : m_romSize));
    if (!m_copies.isEmpty())
        lines << t.String400.arg(m_copies.join(QStringLiteral(", ")));
    if (!info.isKnown() && !m_crc.isEmpty())
        lines << t.String168.arg(m_crc);
    // The catalog's print comes first, then the one read from the file. The stored settings are
    // asked for only when a print and the lookup `m_ownSettings` both exist.
    std::optional<GamePrint> own = m_catalog.print(m_entry);
    if (!own)
        own = m_print;
    if (const QMap<QString, QString> kept = own && m_ownSettings ? m_ownSettings(*own) : QMap<QString, QString>();
        !kept.isEmpty())
        lines << t.String330.arg(propertyCaptions(propertiesFromStore(kept), t).join(QStringLiteral(", ")));
    const QList<GamePrint> prints = playedPrints();
    // The play line shows only while the history is kept, and forgetting is offered only when some
    // play was counted.
    if (m_history.isKept() && !prints.isEmpty()) {
        const PlaySummary played = m_history.summary(prints);
        lines << playedText(played, t);
        m_forget->setEnabled(played.count > 0);
    }
    m_lines->setText(lines.join(QLatin1Char('\n')));
    layOut();
}

QList<GamePrint> GameDetails::playedPrints() const
{
    QList<GamePrint> prints;
    // With no played list, the shown entry stands for itself. Two files holding the same ROM give
    // one print, so their plays count once.
    for (const QString &entry : m_played.isEmpty() ? QStringList{m_entry} : m_played) {
        std::optional<GamePrint> print = m_catalog.print(entry);
        // Only the shown entry can fall back on the print read from its file.
        if (!print && entry == m_entry)
            print = m_print;
        if (print && !prints.contains(*print))
            prints << *print;
    }
    return prints;
}

void GameDetails::takePicture(const QString &entry, const GamePicture &picture)
{
    // A picture that arrives for a game no longer shown is dropped.
    if (entry != m_entry)
        return;
    // A picture asked for again at another size keeps the one shown until it comes.
    if (picture.image.isNull() && m_hasPicture)
        return showNoPicture();
    m_hasPicture = !picture.image.isNull();
    // An empty result while no picture shows leaves the placeholder as it is.
    if (!m_hasPicture)
        return;
    m_kind = picture.kind;
    // What the pane shows, for whoever checks it from outside (the system tests).
    qCInfo(lcDetails).noquote() << "Shown for" << entry << ":" << picture.path;
    m_image = picture.image;
    m_picture->setFrameShape(QFrame::NoFrame);
    m_picture->setPixmap(QPixmap::fromImage(m_image));
    layOut();
    const GameInfo info = m_catalog.info(m_entry);
    // The game's picture says so, by the game's title.
    const QString game = !info.isKnown() ? QFileInfo(m_entry).completeBaseName()
                                         : picture.ofGame ? gameTitleOf(info) : info.title;
    // Unsorted keeps this default text.
    const QString *name = &m_texts.String158;
    switch (picture.kind) {
    case PictureKind::BoxArt: name = &m_texts.String155; break;
    case PictureKind::TitleScreen: name = &m_texts.String156; break;
    case PictureKind::Snapshot: name = &m_texts.String157; break;
    case PictureKind::Unsorted: break;
    }
    // The kind's text with the game in it, wrapped in String399 when the picture is of the whole
    // game.
    AccessibleNames::setName(m_picture, picture.ofGame ? m_texts.String399.arg(name->arg(game)) : name->arg(game));
}

QString GameDetails::controllerName(const LanguageTexts &t, const QString &listed)
{
    // Case and surrounding spaces are ignored, and an empty value counts as "joy".
    const QString value = listed.trimmed().toLower();
    if (value.isEmpty() || value == QLatin1String("joy"))
        return t.String169;
    if (value == QLatin1String("pad"))
        return t.String170;
    if (value == QLatin1String("keypad"))
        return t.String171;
    if (value == QLatin1String("wheel"))
        return t.String172;
    if (value == QLatin1String("joybstr"))
        return t.String173;
    // Any value starting with "kid" takes one text. Values not listed here come back trimmed, with
    // their case as written.
    if (value.startsWith(QLatin1String("kid")))
        return t.String174;
    return listed.trimmed();
}

QString GameDetails::controllersLine(const LanguageTexts &t, const GameInfo &info)
{
    const QString left = controllerName(t, info.leftController);
    // The second port said nothing: the first port's controller is what the game wants.
    if (info.rightController.isEmpty())
        return left;
    const QString right = controllerName(t, info.rightController);
    // For example, "joy" on the left with nothing on the right gives just the left port's name.
    // The same controller on both ports is named once, and two different ones go through
    // String179.
    return left == right ? left : t.String179.arg(left, right);
}

QString GameDetails::fileSizeText(const QFileInfo &file, qint64 romBytes) const
{
    const LanguageTexts &t = m_texts;
    // For a plain file, or an archive whose ROM size is unknown, only the file's own size shows.
    if (archiveKindOf(file.fileName()) == ArchiveKind::None || romBytes <= 0)
        return sizeText(t, file.size());
    // For an archive: the ROM's size, the archive's bytes and its ending in lower case.
    return t.String398.arg(sizeText(t, romBytes), t.number(file.size()), file.suffix().toLower());
}

QString GameDetails::sizeText(const LanguageTexts &t, qint64 bytes)
{
    // For example, 4096 bytes give 4 through String175. 4000 or 1536 bytes, or 0, give the byte
    // count through String176.
    if (bytes >= 1024 && bytes % 1024 == 0)
        return t.String175.arg(t.number(bytes / 1024));
    return t.String176.arg(t.number(bytes));
}
