#pragma once

#include <QSize>
#include <QStringList>
#include <filesystem>

namespace causoir::bancs {

// Writes `nombre` distinct PNG pictures of that size into `dossier`, as a phone's camera roll
// would hold at a reduced resolution; gives their paths.
QStringList ecrirePhotos(const std::filesystem::path& dossier, int nombre, QSize taille);

} // namespace causoir::bancs
