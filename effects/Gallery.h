// FillGallery: the one way a thumbnail picker is filled from a data folder.
#pragma once

#include <QString>

#include "platform/imagepack/ThumbView.h"
#include "platform/vcl/Files.h"

// The mask of every gallery's folder lister.
inline const char* const kGalleryMask = "*.bmp;*.jpg;*.jpeg;*.gif;*.png";

// Points the lister at folder (its mask becomes the gallery mask), empties
// the picker first when asked, then for each listed file in name order
// inserts a cell at the next position, gives it the file, and lets pending
// events run (so a click or a timer can be handled during a long fill).
// Each inserted cell is selected as it comes, so the last one is selected
// at the end. A fill started while another fill of the same picker runs
// (from one of those events) takes over: the earlier one stops where it is.
// A folder that does not exist empties the picker and gives false.
bool FillGallery(imagepack::TImageEnMView& picker, vcl::TFileListBox& lister, const QString& folder,
                 bool emptyFirst = true);
