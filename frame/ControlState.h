#pragma once
// Switching a window's controls between editable and locked, and ordering a tool bar's buttons.
// The routines switch on the control kinds of platform/widgets; controls of other kinds are left
// as they are.

class QWidget;

// Enables or disables the controls of a container (edits become read-only instead), entering
// every child container first.
void HabilitaControles(QWidget *container, bool habilita);
// Puts the controls of a container in editable or locked state; containers of more than one
// control are entered instead of treated.
void ModoEdicao(QWidget *container, bool editavel);
// Editable or locked look of one control: acts only on controls whose class is exactly one of
// the edit kinds (a class derived from them is left alone).
void EstadoEdicaoControle(QWidget *control, bool editavel);
void EstadoEdicao(QWidget *control, bool editavel);
// Lines the visible controls of a tool bar up from the left in the order of their tags.
void OrdenaToolBar(QWidget *toolBar);
