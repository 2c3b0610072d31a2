#include "effects/DataPicture.h"

#include <QFileInfo>
#include <QImage>

#include "platform/rtl/Rtl.h"
#include "platform/vcl/Dialogs.h"

void LoadDataPicture(const QString& dataPath, g32::TBitmap32& dst) {
  const QString path = rtl::DataPath(dataPath);
  if (!QFileInfo(path).isFile()) throw EDataPictureError("Missing data picture: " + path.toStdString());
  QImage image(path);
  if (image.isNull()) throw EDataPictureError("Unreadable data picture: " + path.toStdString());
  g32::TBitmap32 loaded;
  loaded.FromQImage(image);
  dst.CopyPixels(loaded);
}

bool LoadDataPictureOrReport(const QString& dataPath, g32::TBitmap32& dst) {
  try {
    LoadDataPicture(dataPath, dst);
    return true;
  } catch (const std::exception&) {
    vcl::ShowMessage("Datový soubor programu chybí nebo je poškozený: " + dataPath);
    return false;
  }
}
