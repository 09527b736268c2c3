#include "platform/Shell.h"

#include <QFile>
#include <QFileInfo>

#include <gio/gio.h>

namespace {

// Enough of the file for GIO's content sniffing.
constexpr qint64 SniffBytes = 4096;

} // namespace

QString Shell::findExecutable(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray head = f.read(SniffBytes);
    const QByteArray name = QFile::encodeName(QFileInfo(file).fileName());

    gchar *type = g_content_type_guess(name.constData(),
                                       reinterpret_cast<const guchar *>(head.constData()),
                                       gsize(head.size()), nullptr);
    GAppInfo *app = g_app_info_get_default_for_type(type, FALSE);
    g_free(type);
    if (!app)
        return QString();

    QString path;
    if (const char *executable = g_app_info_get_executable(app)) {
        // The entry may name its program bare; the caller needs the file to start.
        if (gchar *found = g_find_program_in_path(executable)) {
            path = QFile::decodeName(found);
            g_free(found);
        }
    }
    g_object_unref(app);
    return path;
}
