#pragma once

#include <QDialog>

// System options: backup and club folders and input highlighting. Nothing
// shows it yet and nothing reads its fields.
class frmSystem : public QDialog
{
    Q_OBJECT

public:
    explicit frmSystem(QWidget *parent = nullptr);
};
