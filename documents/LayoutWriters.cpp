#include "documents/LayoutWriters.h"

#include <vector>

#include "documents/Ostrim.h"

namespace {

const std::vector<LayoutWriter>& Writers() {
  static const std::vector<LayoutWriter> writers = {
      {DocumentState::SPA_EDIT, 1,
       [](clsOstrim& o, const QString& font, bool blank, qint32) {
         return o.ColWidthAndHead_SPA(font, blank);
       }},
      {DocumentState::SPB_EDIT, 6,
       [](clsOstrim& o, const QString& font, bool blank, qint32 nVarCount) {
         return o.ColWidthAndHead_SPB(font, blank, nVarCount);
       }},
      {DocumentState::PE_EDIT_Z, 1,
       [](clsOstrim& o, const QString& font, bool blank, qint32) {
         return o.ColWidthAndHead_PE_Zona(font, blank);
       }},
      {DocumentState::PE_EDIT, 1,
       [](clsOstrim& o, const QString& font, bool blank, qint32) {
         return o.ColWidthAndHead_PE_NoZona(font, blank);
       }},
      {DocumentState::VSA_EDIT, 2,
       [](clsOstrim& o, const QString& font, bool blank, qint32) {
         return o.ColWidthAndHead_VSA_VED(font, blank);
       }},
      {DocumentState::VPA_EDIT, 2,
       [](clsOstrim& o, const QString& font, bool blank, qint32) {
         return o.ColWidthAndHead_VPA(font, blank);
       }},
      {DocumentState::VI_EDIT, 2,
       [](clsOstrim& o, const QString& font, bool blank, qint32) {
         return o.ColWidthAndHead_VI(font, blank);
       }},
      {DocumentState::DP_EDIT, 2,
       [](clsOstrim& o, const QString& font, bool blank, qint32) {
         return o.ColWidthAndHead_DP(font, blank);
       }},
      {DocumentState::CHU_EDIT, 1,
       [](clsOstrim& o, const QString& font, bool blank, qint32) {
         return o.ColWidthAndHead_CHU(font, blank);
       }},
      {DocumentState::CHU1_EDIT, 1,
       [](clsOstrim& o, const QString& font, bool blank, qint32) {
         return o.ColWidthAndHead_CHU1(font, blank);
       }},
      {DocumentState::VD_OP_EDIT, 1,
       [](clsOstrim& o, const QString& font, bool blank, qint32) {
         return o.ColWidthAndHead_VD_OP(font, blank);
       }},
      {DocumentState::OP1_EDIT, 1,
       [](clsOstrim& o, const QString& font, bool blank, qint32) {
         return o.ColWidthAndHead_OP1(font, blank);
       }},
      {DocumentState::PT_EP_TP_EDIT, 1,
       [](clsOstrim& o, const QString& font, bool blank, qint32) {
         return o.ColWidthAndHead_PT_EP_TP(font, blank);
       }},
      {DocumentState::VN_EDIT, 1,
       [](clsOstrim& o, const QString& font, bool blank, qint32) {
         return o.ColWidthAndHead_VN(font, blank);
       }},
      {DocumentState::TB_EDIT, 1,
       [](clsOstrim& o, const QString& font, bool blank, qint32) {
         return o.ColWidthAndHead_TB(font, blank);
       }},
      {DocumentState::VE_EDIT, 1,
       [](clsOstrim& o, const QString& font, bool blank, qint32) {
         return o.ColWidthAndHead_VE(font, blank);
       }},
      {DocumentState::VF_EDIT, 1,
       [](clsOstrim& o, const QString& font, bool blank, qint32) {
         return o.ColWidthAndHead_VF(font, blank);
       }},
      {DocumentState::VDZ_EDIT, 1,
       [](clsOstrim& o, const QString& font, bool blank, qint32) {
         return o.ColWidthAndHead_VDZ(font, blank);
       }},
      {DocumentState::UD_EDIT, 1,
       [](clsOstrim& o, const QString& font, bool blank, qint32) {
         return o.ColWidthAndHead_UD(font, blank);
       }},
      {DocumentState::OD_EDIT, 1,
       [](clsOstrim& o, const QString& font, bool blank, qint32) {
         return o.ColWidthAndHead_OD(font, blank);
       }},
      {DocumentState::VK_EDIT, 1,
       [](clsOstrim& o, const QString& font, bool blank, qint32) {
         return o.ColWidthAndHead_VK(font, blank);
       }},
      {DocumentState::VM_EDIT, 2,
       [](clsOstrim& o, const QString& font, bool blank, qint32) {
         return o.ColWidthAndHead_VM(font, blank);
       }},
      {DocumentState::D27_EDIT, 2,
       [](clsOstrim& o, const QString& font, bool blank, qint32) {
         return o.ColWidthAndHead_D27(font, blank);
       }},
  };
  return writers;
}

}  // namespace

const LayoutWriter* LayoutWriterFor(qint32 code) {
  for (const LayoutWriter& w : Writers())
    if (w.code == code) return &w;
  return nullptr;
}
