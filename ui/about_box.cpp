/*
 * Supplies template IDD_ABOUT and leaves data exchange to the base class.
 */
#include "about_box.h"

#include "resource_ids.h"

CAboutBox::CAboutBox() : CDialog(IDD_ABOUT) {}

void CAboutBox::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
}
