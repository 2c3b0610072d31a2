#include "effects/Gallery.h"

#include <QCoreApplication>
#include <QPointer>

#include <map>

namespace {
// The fill generation of each picker: a new fill bumps it, and a running
// fill stops when it sees it changed.
std::map<const imagepack::TImageEnMView*, unsigned>& Generations() {
  static std::map<const imagepack::TImageEnMView*, unsigned> g;
  return g;
}
}  // namespace

bool FillGallery(imagepack::TImageEnMView& picker, vcl::TFileListBox& lister, const QString& folder,
                 bool emptyFirst) {
  const unsigned generation = ++Generations()[&picker];
  lister.Mask = kGalleryMask;
  if (!lister.SetDirectory(folder)) {
    picker.Clear();
    return false;
  }
  if (emptyFirst) picker.Clear();
  const QStringList names = lister.Items;
  const QString dir = lister.Directory.endsWith('/') ? lister.Directory : lister.Directory + "/";
  QPointer<imagepack::TImageEnMView> alive(&picker);
  for (int i = 0; i < names.size(); ++i) {
    const int at = emptyFirst ? i : picker.ImageCount();
    picker.InsertImage(at);
    picker.SetImageFileName(at, dir + names[i]);
    QCoreApplication::processEvents();
    if (!alive) return false;
    if (Generations()[&picker] != generation) return true;  // a newer fill took over
  }
  return true;
}
