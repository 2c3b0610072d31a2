// The collage project file of the document: every layer but the rubber band
// and the background, written and read through files/ProjectFile.h. The
// records travel in memory; no temporary file is involved.
#include <QLabel>

#include "app/MainWindow.h"
#include "files/ProjectFile.h"

using namespace g32;

void TMainForm::SaveProject(const QString& fileName) {
  std::vector<project::TLayerToWrite> layers;
  for (int i = 0; i < Layers().Count(); ++i) {
    TCustomLayer* l = Layers()[i];
    if (dynamic_cast<TRubberbandLayer*>(l)) continue;
    project::TLayerToWrite w;
    if (auto* bl = dynamic_cast<TBitmapLayer*>(l)) {
      w.Bitmap = &bl->Bitmap();
      w.Record.MasterAlpha = bl->Bitmap().MasterAlpha;
      w.Record.Location = bl->Location();
      w.Record.Scaled = bl->Scaled;
      w.Record.Cropped = bl->Cropped;
      w.Record.Interpolated = bl->Bitmap().StretchFilter != TStretchFilter::sfNearest;
    } else if (auto* rl = dynamic_cast<TRotLayer*>(l)) {
      // The file knows only upright pictures: a turnable layer is kept as
      // its picture around its turning point.
      const TFloatPoint c = rl->BitmapCenter();
      w.Bitmap = &rl->Bitmap();
      w.Record.MasterAlpha = rl->Bitmap().MasterAlpha;
      w.Record.Location = TFloatRect{rl->Position.X - c.X, rl->Position.Y - c.Y,
                                     rl->Position.X - c.X + rl->Bitmap().Width(),
                                     rl->Position.Y - c.Y + rl->Bitmap().Height()};
      w.Record.Scaled = rl->Scaled;
      w.Record.Interpolated = rl->Bitmap().StretchFilter != TStretchFilter::sfNearest;
    }
    layers.push_back(w);
  }
  const imagepack::TBytes bytes = project::EncodeProject(Background(), layers);
  imagepack::WriteFileAtomically(fileName, bytes);
}

void TMainForm::LoadProject(const QString& fileName) {
  project::TProject p;
  {
    const imagepack::TFileContent file(fileName);
    try {
      project::ParseProject(file.Bytes(), p);
    } catch (const imagepack::EPictureError& e) {
      throw imagepack::EPictureError(imagepack::CannotOpenMessage(fileName, e.what()));
    }
  }
  // The whole file was read: the new document replaces the old one.
  ResetDocument();
  Background().CopyPixels(p.Background);
  for (project::TProjectLayer& l : p.Layers) AddProjectLayer(std::move(l.Bitmap), l.Record);
}

TBitmapLayer* TMainForm::AddProjectLayer(TBitmap32&& bitmap, const project::ProjectLayerRecord& record) {
  auto* layer = Layers().Add<TBitmapLayer>();
  TBitmap32& b = layer->Bitmap();
  b.BeginUpdate();
  b = std::move(bitmap);
  b.DrawMode = TDrawMode::dmBlend;
  b.MasterAlpha = static_cast<uint8_t>(record.MasterAlpha);
  b.StretchFilter = record.Interpolated ? TStretchFilter::sfLinear : TStretchFilter::sfNearest;
  b.EndUpdate();
  AdoptLayer(layer);
  layer->SetLocation(record.Location);
  layer->Scaled = record.Scaled;
  layer->Cropped = record.Cropped;
  b.Changed();
  SetSelection(layer);
  return layer;
}
