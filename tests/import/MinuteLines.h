#pragma once

#include <QByteArray>
#include <QString>

/// CSV type 1 line i (from 0) of a logger that reads once a minute from 2002-03-01: "03/1/02 0:00,0",
/// channel 1 holding i; without its line end.
inline QByteArray minuteLine(int i)
{
    return QStringLiteral("03/%1/02 %2:%3,%4")
        .arg(1 + i / 1440)
        .arg(i / 60 % 24)
        .arg(i % 60, 2, 10, QChar(u'0'))
        .arg(i)
        .toLatin1();
}

/// Lines 0 to count - 1, each with its line end.
inline QByteArray minuteLines(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += minuteLine(i) + '\n';
    return bytes;
}
