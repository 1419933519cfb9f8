#pragma once
// Shared look of the dialogs: fonts and colours of titles and labels.

#include <QColor>
#include <QString>

inline const QString kProductName = QStringLiteral("Kavi PDF To Word");
inline const QString kFaceTahoma = QStringLiteral("Tahoma");
inline const QColor kTitleColour(60, 60, 60);
inline const QColor kPanelLabelColour(35, 105, 156);
inline const QColor kRadioTextColour(86, 86, 86);
inline const QColor kPanelBackground(241, 241, 241);

// Results of SkinMessageBox and of the message box's buttons.
enum MessageResult { IDOK_YES = 6, IDNO_RESULT = 7, IDCLOSE_RESULT = 8 };

// The address opened by "Website" and by the about box's link.
inline const QString kWebsiteUrl = QStringLiteral("https://kavi-pdf2word.example.org/");
