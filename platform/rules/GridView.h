#pragma once

// What a draw grid shows and where its current cell is, without any widget: the hit-testing,
// scrolling and keyboard moves the grid's mouse and keys rely on.

struct TGridCell {
    int Col = -1;
    int Row = -1;
    bool IsCell() const { return Col >= 0 && Row >= 0; }
    friend bool operator==(const TGridCell&, const TGridCell&) = default;
};

// A length of layout pixels in device pixels at scale (device pixels per layout pixel): the
// nearest whole number, never less than one. Every cell and line of a grid is measured so, so
// that all of them are as wide as each other at any scale.
int DeviceLength(int layoutPixels, double scale);

enum class TGridKey { Left, Right, Up, Down, PageUp, PageDown, Home, End, CtrlHome, CtrlEnd };

struct TGridView {
    int ColCount = 1;  // 1 or more
    int RowCount = 1;
    int ColWidth = 10;  // a cell's inside, 1 or more
    int RowHeight = 10;
    int ColStep = 11;  // the inside plus the line right of or below it
    int RowStep = 11;
    int Width = 0;  // the client area
    int Height = 0;
    int LeftCol = 0;  // the first column and row shown
    int TopRow = 0;
    int Col = 0;  // the current cell
    int Row = 0;

    // Columns (rows) whose inside fits whole in the client area: what a page scrolls by.
    int PageCols() const;
    int PageRows() const;
    // Columns (rows) from LeftCol (TopRow) that are shown whole.
    int FullCols() const;
    int FullRows() const;
    int MaxLeftCol() const;
    int MaxTopRow() const;

    bool InClient(int x, int y) const { return x >= 0 && y >= 0 && x < Width && y < Height; }
    // Whether any of a cell lies in the client area.
    bool Shows(int col, int row) const;
    // The cell at a client position, the line right of or below a cell counting as that cell;
    // positions past the client area give the cells that would lie there. Left of or above
    // the cells, or past the last column or row, there is no cell.
    TGridCell CellAt(int x, int y) const;

    // Keeps the current cell and the scroll position inside the grid.
    void Clamp();
    // Makes a cell current (kept inside the grid) and scrolls just enough to show it whole.
    void MoveTo(int col, int row);
    // What an arrow or paging key does: moves the current cell and the view, nothing else.
    void Navigate(TGridKey key);

    // This view with other cell sizes than before, and the client area they leave: scrolls so
    // that the cell at client point x, y of before lies under that point again, as far as the
    // scroll range allows, each axis apart. On an axis where the point is off before's cells,
    // before's first one shown stays.
    void KeepCellUnder(const TGridView& before, int x, int y);
    // The same about the middle of the current cell where before shows it; the cell is then
    // scrolled in whole.
    void KeepCurrentCell(const TGridView& before);
};
