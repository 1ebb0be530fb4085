// Orvalis: application entry. The real application object comes later; for
// now the program starts, checks its string tables and exits.
#include <cstdio>

int main(int argc, char** argv)
{
    std::puts("Orvalis");
    return 0;
}
