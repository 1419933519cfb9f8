#pragma once
// The artwork of the skinned windows, looked up by resource number.

#include <QImage>
#include <QRegion>

// Resource numbers of the artwork.
enum SkinImageId {
  IDI_MAINFRAME = 5,
  IDB_PROGRESS_EMPTY = 137,
  IDB_PROGRESS_FILL = 138,
  IDB_ABOUT_BG = 163,
  IDP_DIALOG_CLOSE = 164,
  IDB_MAIN_BG = 165,
  IDP_MAIN_CLOSE = 167,
  IDP_CONVERT = 168,
  IDP_MINIMISE = 170,
  IDB_PANEL_BG = 174,
  IDP_WEBSITE = 175,
  IDP_ABOUT = 176,
  IDP_HELP = 177,
  IDP_REMOVE_ALL = 179,
  IDP_REMOVE = 180,
  IDP_SETTING = 181,
  IDP_ADD_FILES = 182,
  IDP_BROWSE = 183,
  IDP_OK = 186,
  IDB_SETTING_BG = 188,
  IDP_DEFAULT = 189,
  IDP_CANCEL = 190,
  IDB_FINISH_BG = 191,
  IDP_OPEN_FOLDER = 192,
  IDP_OPEN_FILE = 193,
  IDP_YES = 195,
  IDB_MESSAGE_BG = 196,
  IDP_NO = 197,
  IDP_STOP = 198,
  IDB_PASSWORD_BG = 199
};

// The image of that number; a null image when it is missing.
QImage SkinImage(int id);

// The window shape of a background: every pixel but the magenta key colour.
QRegion RegionFromKeyColour(const QImage &background);

// The shape of a button frame: every pixel whose alpha is not 0.
QRegion RegionFromAlpha(const QImage &frame);
