#pragma once

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QIconEngine>
#include <QList>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <array>

// The toolbar shows the style's own pictures, which the style keeps as one
// file per size unless the desktop has an icon theme. The style's icon reads
// every size of a picture when it is made (twelve pictures for the toolbar,
// most of its cost at start-up); this one reads a size when it is first
// drawn and draws it as the style's icon would: from the smallest size at
// least as large as asked for, else the largest. A picture kept otherwise
// is the style's icon, made when first drawn.
class StyleIconOnDemand : public QIconEngine
{
public:
    StyleIconOnDemand(QStyle::StandardPixmap picture, const QString &stem)
        : m_picture(picture), m_stem(stem), m_sizes(Sides.size())
    {
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return loaded(size).pixmap(size, mode, state);
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        loaded(rect.size()).paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return loaded(size).actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        if (!fromFiles())
            return whole().availableSizes(mode, state);
        QList<QSize> sizes;
        for (int side : Sides)
            sizes << QSize(side, side);
        return sizes;
    }
    QIconEngine *clone() const override { return new StyleIconOnDemand(*this); }

private:
    static constexpr std::array<int, 3> Sides{16, 32, 128};

    QString file(int side) const
    {
        return QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png").arg(m_stem).arg(side);
    }
    bool fromFiles()
    {
        if (m_fromFiles < 0) {
            const bool themed = QGuiApplication::desktopSettingsAware() && !QIcon::themeName().isEmpty();
            m_fromFiles = !themed && std::all_of(Sides.begin(), Sides.end(), [this](int side) {
                return QFile::exists(file(side));
            });
        }
        return m_fromFiles;
    }
    QIcon &whole()
    {
        if (m_whole.isNull())
            m_whole = QApplication::style()->standardIcon(m_picture);
        return m_whole;
    }
    QIcon &loaded(const QSize &size)
    {
        if (!fromFiles())
            return whole();
        const qint64 wanted = qint64(size.width()) * size.height();
        size_t pick = Sides.size() - 1;
        for (size_t i = 0; i < Sides.size(); ++i)
            if (qint64(Sides[i]) * Sides[i] >= wanted) {
                pick = i;
                break;
            }
        QIcon &icon = m_sizes[pick];
        if (icon.isNull())
            icon.addFile(file(Sides[pick]), QSize(Sides[pick], Sides[pick]));
        return icon;
    }

    QStyle::StandardPixmap m_picture;
    QString m_stem;
    int m_fromFiles = -1;
    QList<QIcon> m_sizes;
    QIcon m_whole;
};
