/*
 * Sets up name and title; creating the form leaves EButos null.
 */
#include "decor/ButEf.h"

TEButos* EButos = nullptr;

TEButos::TEButos(QWidget* parent) : vcl::TForm(parent) {
  setObjectName("EButos");
  setWindowTitle("Эффект кнопки");
}
