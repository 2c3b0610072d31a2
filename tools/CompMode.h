// The JPEG quality window of Save As. Its setting is kept from one save to
// the next.
#pragma once

#include <functional>

#include <QString>
#include <QWidget>

#include "platform/g32/GaugeBar.h"
#include "platform/vcl/Forms.h"

class QLabel;
class QLineEdit;
class QPushButton;

// An up-down control tied to an edit: its arrows step the position and the
// edit shows it; the position follows a number typed into the edit
// (clamped to the range; anything else keeps the last position).
class TUpDown : public QWidget {
 public:
  TUpDown(QWidget* parent, QLineEdit* associate, int min, int max, int position);
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const;
  void SetPosition(int position);
  // After a click of an arrow.
  std::function<void()> OnClick;

 private:
  QLineEdit* associate_;
  int min_, max_;
  int position_;
};

class TCompress : public vcl::TForm {
 public:
  explicit TCompress(QWidget* parent = nullptr);
  QLabel* Label1 = nullptr;
  QLineEdit* ImageWidth = nullptr;
  TUpDown* UpDown1 = nullptr;  // the quality used
  g32::TGaugeBar* TrackBar1 = nullptr;
  QPushButton* Button1 = nullptr;  // "Uložit"

  // The file "Uložit" writes (set by Save As).
  QString FileName;

  void BitBtn1Click();
  void TrackBar1Change();
  void UpDown1Click();
  void ImageWidthChange();
};

extern TCompress* Compress;
