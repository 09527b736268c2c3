#pragma once
// The log of the games' pictures ("kelpa.pictures"): folders that cannot be read, pictures
// passed over, screenshots kept.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPictures)
