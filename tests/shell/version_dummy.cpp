// An executable that only carries a version block, stored by the build, so
// the tests can read one from a real linked file.
int main()
{
    return 0;
}
