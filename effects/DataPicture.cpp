#include "effects/DataPicture.h"

#include <QFileInfo>

#include "platform/rtl/Rtl.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Picture.h"

void LoadDataPicture(const QString& dataPath, g32::TBitmap32& dst) {
  const QString path = rtl::DataPath(dataPath);
  if (!QFileInfo(path).isFile()) throw EDataPictureError("Datový obrázek „" + path.toStdString() + "“ chybí.");
  try {
    vcl::LoadPictureFromFile(path, dst);  // dst keeps its drawing properties
  } catch (const imagepack::EPictureError& e) {
    throw EDataPictureError(e.what());
  }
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
