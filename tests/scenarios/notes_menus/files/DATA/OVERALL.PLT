1
1
Overall.
